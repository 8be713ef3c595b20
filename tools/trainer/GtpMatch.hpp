#pragma once
// Games between the engine and an outside program over GTP, to measure the
// engine against a strong opponent: seeded random openings, each played once
// with either colour. Every game starts a fresh copy of the program.

#include "Match.hpp"

#include <functional>
#include <string>
#include <vector>

namespace tools::trainer {

struct GtpGame {
    int number = 0;  // 0-based; games 2k and 2k + 1 share opening k
    bool engineBlack = true;
    int margin = 0;  // the engine's final margin
    std::vector<int> line;  // every move from the start, the opening included (-1 for a pass)
    MoveTimes engineTimes, programTimes;
    std::string error;  // set when the game broke off (a program fault): it counts for nobody
};

// The engine (from `engine`) against the program `argv`; `onGame` is called as each game ends or
// breaks off, from the thread that played it, one call at a time.
MatchResult playGtpMatch(const PlayerFactory& engine, const std::vector<std::string>& argv, const MatchOptions& options,
                         const std::function<void(const GtpGame&)>& onGame);

}  // namespace tools::trainer
