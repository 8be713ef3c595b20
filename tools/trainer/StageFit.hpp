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
// (column 38) is the sum of the square features, so it cannot be fitted: it is
// fixed beforehand and the squares are fitted around it.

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
    bool fixTellingMobility = true;  // column 39 fixed at the telling stages
    std::int32_t maxMobility = 131071;  // column 39 elsewhere lies in 0..maxMobility
    std::int32_t maxSquare = 212812;  // square weights lie in -maxSquare..maxSquare
};

struct StageReport {
    std::int64_t samples = 0;
    bool copied = false;  // too little data: the row came from a neighbour
    int filledSquares = 0;  // squares taken from a neighbouring stage
    double scale = 1;  // share of the least-squares fit kept to stay inside the ranges and the bound
};

// The values that the table must carry exactly, and the disc-difference weight of every stage.
struct TellingEntries {
    static std::optional<std::int32_t> mobility(int stage);
    static std::int32_t discDifference(int stage);  // telling stages exactly, linear between them
    // Rows 0 and 59, column 38, and column 39 at the telling stages (only at 0 and 59 unless mobilityToo).
    static void apply(Control::AIModule::WeightTables& t, bool mobilityToo = true);
};

inline constexpr std::int32_t MAX_SQUARE_WEIGHT = 212812;

// Sum over the squares of |w| plus 64 * (|w38| + |w39|): below 2^24 no score can overflow.
std::int64_t stageBound(const Control::AIModule::WeightTables& t, int stage);

// The whole table from the moments of every stage.
Control::AIModule::WeightTables fitTables(const std::vector<StageMoments>& moments, const FitOptions& options,
                                          std::vector<StageReport>* reports = nullptr);

// The table's score of a sample, in discs.
double predictDiscs(const Control::AIModule::WeightTables& t, const Sample& s);

}  // namespace tools::trainer
