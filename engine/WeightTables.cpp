/*
 * Copies the included weight data once, on the first call to builtin, into tables that later
 * callers share.
 */
#include "WeightTables.hpp"

namespace Control::AIModule {

namespace {
#include "engine/WeightsData.inc"

WeightTables makeBuiltin()
{
    WeightTables t;
    for (int s = 0; s < 60; ++s) {
        // Columns 41 to 63 keep the zeros of the member initializer.
        for (int c = 0; c < 41; ++c) t.eval_board[s][c] = EVAL_BOARD_DATA[s][c];
        for (int q = 0; q < 64; ++q) t.board_linear_regression[s][q] = BOARD_LINEAR_REGRESSION_DATA[s][q];
    }
    return t;
}
}  // namespace

const WeightTables& WeightTables::builtin()
{
    static const WeightTables tables = makeBuiltin();
    return tables;
}

}  // namespace Control::AIModule
