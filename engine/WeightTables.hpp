#pragma once
// The evaluation's constant data: the two weight tables (60 stage rows each,
// stored in [64][64] with the rest zero) and the move-ordering depth table.
// The weights come from engine/data/weights.csv.

#include <array>
#include <cstdint>

namespace Control::AIModule {

using StageTable = std::array<std::array<std::int32_t, 64>, 64>;

struct WeightTables {
    StageTable eval_board{};  // [stage][column]; columns 38 and 39 are read
    StageTable board_linear_regression{};  // [stage][square]

    static const WeightTables& builtin();
};

inline constexpr std::array<std::int32_t, 32> PVC_DEPTH = {0, 0, 0, 1, 2, 1, 2, 3, 4,  3, 4,  5, 6,  5,  6,  5,
                                                           6, 7, 8, 7, 8, 7, 8, 9, 10, 9, 10, 9, 10, 11, 12, 11};

}  // namespace Control::AIModule
