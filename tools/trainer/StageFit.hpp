#pragma once
// Per-stage ridge least squares of the evaluation weights. The moments of
// each stage (sums of feature products and of features times the margin) are
// summed in exact integers, so the fit never depends on how the games were
// spread over threads; the eight symmetries of the board are added to the
// moments at solve time, which equals fitting every sample in all eight
// orientations. The weights are solved in double precision by Cholesky, then
// rounded and clamped.
//
// Features of a sample: +1 or -1 per square for a disc of the mover or of the
// other side, and the mobility difference. The disc-difference weight
// (column 38) is the sum of the square features, so it cannot be fitted: it
// stays 0 and the squares carry it.

#include "Sample.hpp"

#include "engine/WeightTables.hpp"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace tools::trainer {

inline constexpr int STAGES = 60;
inline constexpr int FEATURES = 65;  // 64 squares, then the mobility difference
inline constexpr int DISC = 131071;  // evaluation units per disc of final margin

class StageMoments {
public:
    void add(const Sample& s);
    void merge(const StageMoments& other);

    std::int64_t count() const { return _count; }
    // A[i][j] over the eight orientations of every sample; b[i] likewise.
    void symmetrised(std::vector<double>& a, std::vector<double>& b) const;

private:
    std::array<std::int64_t, FEATURES * FEATURES> _a{};
    std::array<std::int64_t, FEATURES> _b{};
    std::int64_t _count = 0;
};

struct FitOptions {
    double ridge = 2000;  // pseudo-samples pulling each weight toward 0 (in all orientations)
    std::int64_t minStageSamples = 1000;  // fewer positions: the stage copies a neighbour
    std::int64_t minSquareSamples = 400;  // fewer occupied (in all orientations): the square copies a neighbour
    std::int32_t maxMobility = 4 * DISC;  // column 39 lies in 0..maxMobility
};

struct StageReport {
    std::int64_t samples = 0;
    bool copied = false;  // too little data: the row came from a neighbour
    int filledSquares = 0;  // squares taken from a neighbouring stage
    double scale = 1;  // share of the least-squares fit kept to stay inside the ranges and the bound
};

// Sum over the squares of |w| plus 64 * (|w38| + |w39|), the largest score a stage can give. Below
// STAGE_BOUND a score times 109 (a randomised leaf) or 64 (a move-ordering key) stays inside 32 bits,
// and far below the end-of-game scores (0x20000000 and up).
inline constexpr std::int64_t STAGE_BOUND = std::int64_t{1} << 24;
std::int64_t stageBound(const Control::AIModule::WeightTables& t, int stage);

// The whole table from the moments of every stage.
Control::AIModule::WeightTables fitTables(const std::vector<StageMoments>& moments, const FitOptions& options,
                                          std::vector<StageReport>* reports = nullptr);

// The table's score of a sample, in discs.
double predictDiscs(const Control::AIModule::WeightTables& t, const Sample& s);

}  // namespace tools::trainer
