// Answer times of the top practice levels: every position of the engine bench
// suite searched by a fresh module set up as the game sets up the level (a cold
// table, so no move of a game is slower). Prints, per level, the mean and the
// slowest answer, each as min / median / max over the runs, in the search
// thread's processor time (what one free core takes, however busy the machine)
// and in wall time.

#include "EngineBench.hpp"

#include "tools/trainer/BookCopy.hpp"
#include "tools/trainer/LevelSetting.hpp"

#include "engine/AIModule107.hpp"
#include "engine/LogSink.hpp"

#include <CLI/CLI.hpp>

#include <time.h>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

namespace {

using tools::trainer::LevelSetting;

// Figures of one pass over the suite. The slowest values can start at 0 because a measured time is
// not negative, so the first position replaces them.
struct Run {
    double meanMs = 0, slowestMs = 0;  // processor time
    double wallMeanMs = 0, wallSlowestMs = 0;
};

// Reads the clock of the calling thread alone, so a difference of two readings covers work done on
// this thread and no other. 2 s and 500000000 ns give 2500 ms.
double threadCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

Run runLevel(const LevelSetting& level, const std::vector<tools::SuitePosition>& suite, const std::string& bookDir)
{
    Run r;
    for (std::size_t i = 0; i < suite.size(); ++i) {
        // Building the module and applying the level stay outside the timed span. The second
        // argument depends only on the position, so repeated runs of a level give the same value
        // to the same position.
        Control::AIModule::AIModule107 m(bookDir, 1000 + i);
        level.applyTo(m);
        // The processor clock is read first and last, so the wall interval lies inside the
        // processor interval.
        const double cpu0 = threadCpuMs();
        const auto start = std::chrono::steady_clock::now();
        m.search(suite[i].me, suite[i].en, 0);
        const double wall = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        const double ms = threadCpuMs() - cpu0;
        // Each time adds its share of the mean: two positions of 10 and 30 ms add 5 and 15, which
        // makes 20. An empty suite skips the loop and leaves all four figures at 0.
        r.meanMs += ms / static_cast<double>(suite.size());
        r.slowestMs = std::max(r.slowestMs, ms);
        r.wallMeanMs += wall / static_cast<double>(suite.size());
        r.wallSlowestMs = std::max(r.wallSlowestMs, wall);
    }
    return r;
}

// Takes the vector by value, so sorting leaves the caller's order alone. It needs at least one
// element, which the lower limit of 1 on --runs guarantees.
std::string spread(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    char text[96];
    // For an even count the median is the upper of the two middle values: with four runs it is
    // index 2, the third smallest. Runs of 12, 10 and 17 ms print as 10 / 12 / 17 ms.
    std::snprintf(text, sizeof text, "%.0f / %.0f / %.0f ms", v.front(), v[v.size() / 2], v.back());
    return text;
}

}  // namespace

int main(int argc, char** argv)
{
    CLI::App app{"bench_level_answer_times: answer times of the top levels over the bench suite"};
    std::string levels = std::string(OSTREL_RESOURCE_DIR) + "/game/ai_levels.json";
    std::string suitePath = std::string(OSTREL_SOURCE_DIR) + "/bench/data/positions.txt";
    int from = 90, to = 100, runs = 3;
    app.add_option("--levels", levels, "level table (JSON)");
    app.add_option("--suite", suitePath, "positions");
    app.add_option("--from", from, "lowest level")->check(CLI::Range(1, 100));
    app.add_option("--to", to, "highest level")->check(CLI::Range(1, 100));
    app.add_option("--runs", runs, "runs over the suite per level")->check(CLI::Range(1, 100));
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // CLI11 prints the message and returns 0 for a help request. Real usage errors become 2,
        // which keeps 1 for failures while loading or measuring.
        return app.exit(e) == 0 ? 0 : 2;
    }
    try {
        Control::AIModule::LogSink::setDefaultConsole(nullptr);
        const auto table = tools::trainer::loadLevelTable(levels);
        const auto suite = tools::loadSuite(suitePath);
        const tools::trainer::BookCopy book(std::string(OSTREL_RESOURCE_DIR) + "/JyosekiCSV");
        std::cout << "suite: " << suite.size() << " positions, " << runs << " runs a level; min / median / max\n";
        // Level numbers start at 1 and table indexes at 0, so level 90 is entry 89. A table
        // shorter than --to ends the loop early.
        for (int l = from; l <= to && l <= static_cast<int>(table.size()); ++l) {
            const LevelSetting& level = table[static_cast<std::size_t>(l - 1)];
            std::vector<double> means, slowest, wallMeans, wallSlowest;
            for (int r = 0; r < runs; ++r) {
                const Run run = runLevel(level, suite, book.path());
                means.push_back(run.meanMs);
                slowest.push_back(run.slowestMs);
                wallMeans.push_back(run.wallMeanMs);
                wallSlowest.push_back(run.wallSlowestMs);
            }
            std::cout << "level " << l << " (" << level.text() << "): processor mean " << spread(means) << ", slowest "
                      << spread(slowest) << "; wall mean " << spread(wallMeans) << ", slowest " << spread(wallSlowest)
                      << "\n"
                      << std::flush;
        }
    } catch (const std::exception& e) {
        std::cerr << "bench_level_answer_times: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
