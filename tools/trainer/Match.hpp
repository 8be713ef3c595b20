#pragma once
// Matches between two players from varied openings with colours swapped: each
// opening (a number of random moves from the start, the same for both games of
// a pair) is played once with each player first. Games are seeded by the
// match seed and their number, and results are gathered per game, so a match
// gives the same result whatever the number of threads (move times aside).

#include "Players.hpp"

#include <cstdint>
#include <string>
#include <vector>

namespace tools::trainer {

struct MatchOptions {
    int openings = 100;  // games = 2 * openings
    int openingPlies = 8;
    std::uint64_t seed = 1;
    int threads = 1;
    std::string bookDir;  // copied once per thread for engine players
};

struct MoveTimes {
    int moves = 0;
    double totalMs = 0, maxMs = 0;
    int overOneSecond = 0;
    void add(double ms);
    void merge(const MoveTimes& o);
};

struct MatchResult {
    int wins = 0, draws = 0, losses = 0;  // for the first player
    std::int64_t discs = 0;  // sum of the first player's final margins
    MoveTimes timesFirst, timesSecond;

    int games() const { return wins + draws + losses; }
    double score() const { return games() ? (wins + 0.5 * draws) / games() : 0; }
    // The Elo difference that the score implies (a perfect score counts as half a game short of it).
    double elo() const;
    // Half-width of a 95 % interval of the score.
    double margin95() const;
};

// A fixed set of openings: the positions after `plies` random moves from the start, none finished.
std::vector<Position> randomOpenings(int count, int plies, std::uint64_t seed);
// The same openings as their moves from the start (-1 for a pass).
std::vector<std::vector<int>> randomOpeningLines(int count, int plies, std::uint64_t seed);
// The position a line of moves from the start leads to.
Position positionAfter(const std::vector<int>& line);

MatchResult playMatch(const PlayerFactory& first, const PlayerFactory& second, const MatchOptions& options);

}  // namespace tools::trainer
