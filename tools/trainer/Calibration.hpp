#pragma once
// The level calibration: engine settings (candidates) rated on one Elo scale
// by maximum likelihood over the matches played between them, and 100 levels
// picked along a path of rising settings at equal steps of rating from the
// weakest to the strongest.

#include "LevelSetting.hpp"
#include "Match.hpp"

#include <vector>

namespace tools::trainer {

struct PairResult {
    int first, second;  // candidate numbers
    MatchResult result;
};

// Elo ratings (candidate 0 at 0) that best explain the results. Every pair
// that met also counts one virtual draw, so a pair that was never close keeps
// a finite difference. Candidates that met nobody keep 0.
std::vector<double> fitRatings(int candidates, const std::vector<PairResult>& results);

// For each level 1..levels, the candidate to use: the weakest for level 1, the
// strongest for the last, between them the candidate nearest to equal steps of
// rating; never a weaker one than the level below was given.
std::vector<int> chooseLevels(const std::vector<double>& ratings, int levels);

// The settings the calibration rates: mode A at every depth up to maxDepth with
// a range of negative ratios (a wider range at low depths), and mode B at the
// low depths.
std::vector<LevelSetting> calibrationCandidates(int maxDepth);

// The pairs the calibration plays: neighbours within a depth and a few links
// from each depth's strongest setting to the next depth's weakened ones.
std::vector<std::pair<int, int>> calibrationPairs(const std::vector<LevelSetting>& candidates);

// The settings the levels climb through, weakest first: mode A, depth by depth, within a depth
// from the highest negative ratio down, each setting kept only when it rates above the one
// kept before it. Depth never falls and the ratio never rises within a depth, so a level
// is never a weaker setting than the one below it, by its parameters as by its rating.
std::vector<int> strengthPath(const std::vector<LevelSetting>& candidates, const std::vector<double>& ratings);

// Pairs (candidate of level L + step, candidate of level L) for the chosen candidates of
// consecutive levels, each once, leaving out equal candidates and pairs already in results.
std::vector<std::pair<int, int>> levelStepPairs(const std::vector<int>& chosen, int step,
                                                const std::vector<PairResult>& results);

// The level table from the chosen candidates: level numbers 1..n, the book on above level 50.
std::vector<LevelSetting> levelTable(const std::vector<LevelSetting>& candidates, const std::vector<int>& chosen);

}  // namespace tools::trainer
