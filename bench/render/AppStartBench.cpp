// The start-up chain a player meets, Boot to Top, against the local REST and room servers:
// `ostrel --driver` on an account registered by a first start, started again several
// times. Per start: the time to the first answer (the driver answers only after the first
// frame is drawn; target: median at most 1 s), the time until the title "Top" is loaded
// (maintenance and version check, login, repair, game-backend login) and the resident
// memory after two seconds of frames on the title (target: at most 150 MB). Prints each
// figure as min/median/max over the starts; exits 1 when a target is missed.
#include "tools/online/DriverPhone.hpp"
#include "tools/online/LocalServices.hpp"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

long kilobytes(pid_t pid, const std::string& field)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(field + ":", 0) == 0) return std::strtol(line.c_str() + field.size() + 1, nullptr, 10);
    return -1;
}

double msSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

struct Spread {
    double min, median, max;
};

Spread spread(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return {values.front(), n % 2 != 0 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2, values.back()};
}

bool answered(const nlohmann::json& answer)
{
    return answer.is_object() && answer.value("ok", false);
}

}  // namespace

int main(int argc, char** argv)
{
    int starts = 5;
    CLI::App app{"The start-up chain Boot to Top of `ostrel --driver` against the local servers."};
    app.set_version_flag("--version", "bench_app_start 2");
    app.add_option("--starts", starts, "timed starts after the first one")
        ->capture_default_str()
        ->check(CLI::Range(1, 100));
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        const int code = app.exit(error);
        return code == 0 ? 0 : 2;
    }

    char pattern[] = "/tmp/ostrel-bench-XXXXXX";
    if (mkdtemp(pattern) == nullptr) return 2;
    const std::filesystem::path folder = pattern;
    const online::Programs programs{OSTREL_APP_EXECUTABLE, OSTREL_SERVER_EXECUTABLE, OSTREL_ROOM_SERVER_EXECUTABLE};
    std::vector<double> firstFrame, top, peak;
    std::string failure;
    {
        online::LocalServices services(programs, folder / "services");
        const auto home = folder / "phone";
        {
            // The first start registers through the wizard; not timed.
            online::DriverPhone phone(programs, services, home, services.roomPort(), "bench");
            failure = phone.reachTop();
            phone.quit();
        }
        for (int i = 0; i < starts && failure.empty(); ++i) {
            const auto begin = Clock::now();
            online::DriverPhone phone(programs, services, home, services.roomPort(), "bench");
            if (!answered(phone.ask("state"))) {
                failure = "no answer from " + std::string(OSTREL_APP_EXECUTABLE);
                break;
            }
            firstFrame.push_back(msSince(begin));
            const auto reached = phone.ask("wait scene Top 30000", 40s);
            if (!answered(reached)) {
                failure = "the title was not reached: " + reached.dump() + "\n" + phone.logTail();
                break;
            }
            top.push_back(msSince(begin));
            phone.ask("frames 120");
            peak.push_back(kilobytes(phone.pid(), "VmHWM") / 1024.0);
            phone.quit();
        }
    }
    std::filesystem::remove_all(folder);
    if (!failure.empty()) {
        std::cerr << "bench_app_start: " << failure << '\n';
        return 2;
    }

    const Spread frame = spread(firstFrame), title = spread(top), memory = spread(peak);
    const bool startOk = frame.median <= 1000.0;
    const bool memoryOk = memory.max <= 150.0;
    std::printf("%d starts of an account registered before (min/median/max):\n", starts);
    std::printf("  start to first drawn frame: %.0f/%.0f/%.0f ms (target: median <= 1000) %s\n", frame.min,
                frame.median, frame.max, startOk ? "ok" : "MISSED");
    std::printf("  start to the title loaded (Boot -> Top): %.0f/%.0f/%.0f ms\n", title.min, title.median, title.max);
    std::printf("  peak resident memory after 2 s on the title: %.1f/%.1f/%.1f MB (target <= 150) %s\n", memory.min,
                memory.median, memory.max, memoryOk ? "ok" : "MISSED");
    return startOk && memoryOk ? 0 : 1;
}
