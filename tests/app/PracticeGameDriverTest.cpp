// A whole practice game through `ostrel --driver`, as a tester plays it: the
// game scene opened at a level from the command line, the user's discs placed
// with `square`, the engine answering, and the result scene at the end.
#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "TempFolder.hpp"

namespace {

using nlohmann::json;

class PracticeDriver {
public:
    PracticeDriver(const std::filesystem::path& home, int level)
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
            std::vector<std::string> args{OSTREL_APP_EXECUTABLE, "--driver-fast", "--scene", "GameMain", "--level",
                                          std::to_string(level)};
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
    ~PracticeDriver()
    {
        close(_in);
        kill(_pid, SIGKILL);
        waitpid(_pid, nullptr, 0);
        close(_out);
    }

    // The answer to one command; lines that are not JSON objects are skipped.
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

    // The user's disc count the HUD shows ("12枚"); -1 when it is not shown.
    static int myCount(const json& state)
    {
        const std::string shown = text(state, "Canvas/Hud/MyState/Count");
        return shown.empty() ? -1 : std::atoi(shown.c_str());
    }

    // The HUD text at path in a state answer; empty when it is not shown.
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

TEST(PracticeGameThroughTheDriver, AWholeGameAtALevelFromTheCommandLineEndsOnTheResultScene)
{
    testsupport::TempFolder home("practice-driver");
    PracticeDriver driver(home.path(), 1);
    driver.ask("frames 2");
    json state = driver.ask("state");
    ASSERT_EQ(state.value("scene", ""), "GameMain") << state.dump();
    EXPECT_EQ(PracticeDriver::text(state, "Canvas/Hud/OtherState/Name"), "AI:Level1");

    int placed = 0;
    for (int round = 0; round < 200 && state.value("scene", "") == "GameMain"; ++round) {
        const int before = PracticeDriver::myCount(state);
        // The first square that takes is the user's move; on the engine's turn none does.
        for (int square = 0; square < 64; ++square) {
            ASSERT_TRUE(driver.ask("square " + std::to_string(square)).value("ok", false));
            driver.ask("frames 2");
            state = driver.ask("state");
            if (state.value("scene", "") != "GameMain") break;
            if (PracticeDriver::myCount(state) > before) {
                ++placed;
                break;
            }
        }
        driver.ask("frames 60");  // the pause after the move and the engine's answer
        state = driver.ask("state");
    }
    EXPECT_GT(placed, 5);
    const json result = driver.ask("wait scene ViewGame");
    EXPECT_TRUE(result.value("ok", false)) << result.dump();
}

}  // namespace
