// The screens after a practice game through `ostrel --driver`, as a tester
// works them: the level select starts level 1, the user wins it, the result
// shows the win and the opened level, the replay steps through the moves, and
// the level select then offers level 2.
#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "TempFolder.hpp"

namespace {

using nlohmann::json;

class AppDriver {
public:
    AppDriver(const std::filesystem::path& home, const std::string& scene)
    {
        int toChild[2], fromChild[2];
        if (pipe(toChild) != 0 || pipe(fromChild) != 0) throw std::runtime_error("pipe");
        _pid = fork();
        if (_pid == 0) {
            dup2(toChild[0], 0);
            dup2(fromChild[1], 1);
            close(toChild[1]);
            close(fromChild[0]);
            for (const char* dir : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_STATE_HOME"})
                setenv(dir, (home / dir).c_str(), 1);
            std::vector<std::string> args{OSTREL_APP_EXECUTABLE, "--driver-fast", "--scene", scene};
            std::vector<char*> argv;
            for (auto& a : args) argv.push_back(a.data());
            argv.push_back(nullptr);
            execv(argv[0], argv.data());
            _exit(127);
        }
        close(toChild[0]);
        close(fromChild[1]);
        _in = toChild[1];
        _out = fromChild[0];
    }
    ~AppDriver()
    {
        close(_in);
        kill(_pid, SIGKILL);
        waitpid(_pid, nullptr, 0);
        close(_out);
    }

    json ask(const std::string& command)
    {
        const std::string line = command + "\n";
        if (write(_in, line.data(), line.size()) != static_cast<ssize_t>(line.size())) return json();
        for (;;) {
            const std::string answer = readLine();
            if (answer.empty()) return json();
            if (answer.front() == '{') return json::parse(answer);
        }
    }
    bool ok(const std::string& command) { return ask(command).value("ok", false); }

    // The text shown at path in a state answer; empty when it is not shown.
    static std::string text(const json& state, const std::string& path)
    {
        for (const auto& widget : state.value("widgets", json::array()))
            if (widget.value("path", "") == path) return widget.value("text", "");
        return {};
    }

private:
    std::string readLine()
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        for (;;) {
            if (auto nl = _buffer.find('\n'); nl != std::string::npos) {
                std::string line = _buffer.substr(0, nl);
                _buffer.erase(0, nl + 1);
                return line;
            }
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
            pollfd fd{_out, POLLIN, 0};
            if (left.count() <= 0 || poll(&fd, 1, static_cast<int>(left.count())) <= 0) return {};
            char chunk[8192];
            const ssize_t n = read(_out, chunk, sizeof chunk);
            if (n <= 0) return {};
            _buffer.append(chunk, static_cast<std::size_t>(n));
        }
    }

    pid_t _pid = -1;
    int _in = -1;
    int _out = -1;
    std::string _buffer;
};

// Corners first, the squares next to them last: against level 1, which always plays its worst move, this wins.
std::vector<int> SquareOrder()
{
    constexpr std::array<int, 64> weights{100, -20, 10, 5,  5,  10, -20, 100, -20, -50, -2, -2, -2, -2, -50, -20,
                                          10,  -2,  -1, -1, -1, -1, -2,  10,  5,   -2,  -1, -1, -1, -1, -2,  5,
                                          5,   -2,  -1, -1, -1, -1, -2,  5,   10,  -2,  -1, -1, -1, -1, -2,  10,
                                          -20, -50, -2, -2, -2, -2, -50, -20, 100, -20, 10, 5,  5,  10, -20, 100};
    std::vector<int> order(64);
    for (int i = 0; i < 64; ++i) order[static_cast<std::size_t>(i)] = i;
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return weights[static_cast<std::size_t>(a)] > weights[static_cast<std::size_t>(b)];
    });
    return order;
}

TEST(AfterGameThroughTheDriver, LevelSelectGameResultReplayAndBackToLevelTwo)
{
    testsupport::TempFolder home("aftergame-driver");
    AppDriver driver(home.path(), "LevelSelect");
    ASSERT_TRUE(driver.ok("wait scene LevelSelect"));
    ASSERT_TRUE(driver.ok("tap Canvas/Pane/Button0/Open"));
    ASSERT_TRUE(driver.ok("wait scene GameMain"));

    json state = driver.ask("state");
    const auto order = SquareOrder();
    for (int round = 0; round < 200 && state.value("scene", "") == "GameMain"; ++round) {
        const std::string before = AppDriver::text(state, "Canvas/Hud/MyState/Count");
        for (int square : order) {
            driver.ask("square " + std::to_string(square));
            driver.ask("frames 1");
            state = driver.ask("state");
            if (state.value("scene", "") != "GameMain" || AppDriver::text(state, "Canvas/Hud/MyState/Count") != before)
                break;
        }
        driver.ask("frames 60");
        state = driver.ask("state");
    }
    ASSERT_TRUE(driver.ok("wait scene ViewGame"));
    ASSERT_TRUE(driver.ok("wait text 勝ち")) << driver.ask("state").dump();
    state = driver.ask("state");
    EXPECT_EQ(AppDriver::text(state, "Result/Display/Card/Practice/Unlock"), "Level 2 が解放されました");
    EXPECT_EQ(AppDriver::text(state, "Result/Display/Card/OtherName"), "AI:Level1");

    ASSERT_TRUE(driver.ok("tap Result/Display/Card/SingleMenu/Replay"));
    state = driver.ask("state");
    EXPECT_EQ(AppDriver::text(state, "Canvas/Controls/Turn"), "0");
    for (int i = 1; i <= 5; ++i) ASSERT_TRUE(driver.ok("tap Canvas/Controls/Next"));
    driver.ask("frames 1");
    EXPECT_EQ(AppDriver::text(driver.ask("state"), "Canvas/Controls/Turn"), "5");
    ASSERT_TRUE(driver.ok("tap Canvas/Controls/Prev"));
    driver.ask("frames 1");
    EXPECT_EQ(AppDriver::text(driver.ask("state"), "Canvas/Controls/Turn"), "4");
    ASSERT_TRUE(driver.ok("tap Canvas/Controls/Return"));

    ASSERT_TRUE(driver.ok("tap Result/Display/Card/SingleMenu/LevelSelect"));
    ASSERT_TRUE(driver.ok("wait scene LevelSelect"));
    driver.ask("frames 2");
    EXPECT_EQ(AppDriver::text(driver.ask("state"), "Canvas/Pane/Button1/Open/Number"), "2");
    driver.ask("quit");
}

}  // namespace
