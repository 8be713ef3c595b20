#pragma once
// The console match program: two series of 30 games between "v1.0.6" at
// level 0 and "v1.0.7" at level 23, once with each colour, both engines'
// analysis logs written per game under ./LOG, the board printed during the
// first series, and the wins and draws per version at the end. It needs the
// folders ./JyosekiCSV and ./LOG in the working directory, and runs for an
// hour or more (every engine answer takes at least a second).
//
// The tallies are counted by colour; swapping them between the series makes
// white_win hold v1.0.6's wins of both series and black_win v1.0.7's.

#include "CancellationSource.hpp"
#include "ReversiManager.hpp"
#include "WorkbenchClock.hpp"

#include "engine/AbstractReversiInput.hpp"

#include <atomic>
#include <future>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

namespace Contorl {

class ReversiControl {
public:
    static constexpr int SERIES_GAMES = 30;

    // Read and written by the game's threads and the control loop alike.
    static std::atomic<bool> saveAnalyzed;
    static std::atomic<int> black_win;
    static std::atomic<int> white_win;
    static std::atomic<int> draw;

    // The program; args are not read. Throws what ends it (a log that cannot
    // be written, a missing book folder).
    static void Main(const std::vector<std::string>& args);

    // Counts one result text of the driver, "black:N,white:M".
    static void analytics(const std::string& s);
    // A console control loop (not started by Main): "quit" stops and drops the
    // analysis logs, "quit_with_save" stops and keeps them; the end of the input ends it.
    static std::future<void> gameControl(
        std::shared_ptr<Control::AIModule::CancellationSource> cts, std::istream& in = std::cin,
        std::shared_ptr<Control::AIModule::WorkbenchClock> clock = Control::AIModule::WorkbenchClock::real());
    // One line of the input, read on a task; fails at the end of the input.
    static std::future<std::string> GetInputAsync(std::istream& in = std::cin);

    // The parts of Main.
    static void resetTallies();
    static void swapTallies();
    // `games` games on the driver, each with the sources' analysis logs around it.
    static void runSeries(Control::AIModule::ReversiManager& manager, Control::AIModule::AbstractReversiInput& a,
                          Control::AIModule::AbstractReversiInput& b, int games);
    // The result block, A being v1.0.6 (white_win after the swap) and B v1.0.7.
    static std::string resultBlock();
};

}  // namespace Contorl
