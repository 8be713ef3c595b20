// The cost of a still screen in the real window: `ostrel --scene Top` (the title) in a virtual X
// server of its own, no local server (the title settles after its failed login), and
// the CPU time of the game's threads read from /proc over a few windows of real time.
// Target: below 2 % of one core. Prints min/median/max for the game and for the X
// server (which receives every frame presented); exits 1 when the target is missed.
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "tools/online/ChildProcess.hpp"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr double kTargetPercent = 2.0;
constexpr int kWindows = 5;
constexpr auto kWindow = 4s;
constexpr auto kSettle = 6s;

// CPU time of every thread of a process, in seconds (the scheduler's nanosecond counts).
double cpuSeconds(pid_t pid)
{
    double total = 0.0;
    std::error_code error;
    for (const auto& task : fs::directory_iterator("/proc/" + std::to_string(pid) + "/task", error)) {
        std::ifstream in(task.path() / "schedstat");
        double ns = 0.0;
        if (in >> ns) total += ns / 1e9;
    }
    return total;
}

struct Spread {
    double min, median, max;
};

Spread spreadOf(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return {values.front(), values[values.size() / 2], values.back()};
}

}  // namespace

int main()
{
    const std::string xvfb = online::ChildProcess::onPath("Xvfb");
    if (xvfb.empty()) {
        std::fprintf(stderr, "bench_window_idle: Xvfb is not installed (scripts/setup.sh installs xvfb)\n");
        return 2;
    }
    char pattern[] = "/tmp/ostrel-bench-window-XXXXXX";
    if (mkdtemp(pattern) == nullptr) return 2;
    const fs::path home = pattern;
    int status = 2;
    {
        online::ChildProcess server(xvfb, {"-displayfd", "1", "-screen", "0", "1280x1024x24", "-nolisten", "tcp"}, {},
                                    home / "xvfb.log", online::ChildProcess::Environment::Inherited);
        const std::string number = server.readLine(60s);
        if (number.empty()) {
            std::fprintf(stderr, "bench_window_idle: the X server did not start\n");
        } else {
            std::vector<std::string> environment{"DISPLAY=:" + number, "SDL_AUDIODRIVER=dummy",
                                                 // Nothing listens there: the login fails at once.
                                                 "OSTREL_REST_BASE_URL=http://127.0.0.1:1/v1/"};
            for (const char* dir : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_STATE_HOME"})
                environment.push_back(std::string(dir) + "=" + (home / dir).string());
            online::ChildProcess game(OSTREL_APP_EXECUTABLE, {"--scene", "Top"}, environment, home / "game.log");
            std::this_thread::sleep_for(kSettle);
            std::vector<double> gamePercent, serverPercent;
            for (int i = 0; i < kWindows; ++i) {
                const double game0 = cpuSeconds(game.pid()), server0 = cpuSeconds(server.pid());
                const auto begin = std::chrono::steady_clock::now();
                std::this_thread::sleep_for(kWindow);
                const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
                gamePercent.push_back(100.0 * (cpuSeconds(game.pid()) - game0) / seconds);
                serverPercent.push_back(100.0 * (cpuSeconds(server.pid()) - server0) / seconds);
            }
            const int gameStatus = game.sendSignal(SIGTERM, 60s);
            const Spread g = spreadOf(gamePercent), x = spreadOf(serverPercent);
            const bool ok = g.median < kTargetPercent && gameStatus == 0;
            std::printf("idle title screen in the window, %d windows of %lld s:\n", kWindows,
                        static_cast<long long>(kWindow.count()));
            std::printf("  game:     %.2f / %.2f / %.2f %% of a core (min/median/max; target median < %.0f) %s\n",
                        g.min, g.median, g.max, kTargetPercent, ok ? "ok" : "MISSED");
            std::printf("  X server: %.2f / %.2f / %.2f %% of a core\n", x.min, x.median, x.max);
            if (gameStatus != 0) std::printf("  the game did not quit in order on SIGTERM (%d)\n", gameStatus);
            status = ok ? 0 : 1;
        }
    }
    std::error_code ignored;
    fs::remove_all(home, ignored);
    return status;
}
