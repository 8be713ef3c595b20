/*
 * Compares chosen entries of a weight table with fixed numbers: two columns at seven stages, and
 * the start of the first regression row. The checks are non-fatal, so one run reports each entry
 * that differs.
 */
#pragma once
// The weight-table entries every table must keep, whatever it was trained on.

#include "engine/WeightTables.hpp"

#include <gtest/gtest.h>

namespace testsupport {

inline void expectTellingEntries(const Control::AIModule::WeightTables& t)
{
    const int stages[] = {0, 2, 10, 30, 50, 55, 59};
    const int col38[] = {15466, 5443, 257, 767, 48064, 122, 0};
    const int col39[] = {0, 15992, 8540, 24800, 62723, 65535, 0};
    // The index i ties the three arrays together: stage 10 at i = 2 expects 257 and 8540.
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(t.eval_board[stages[i]][38], col38[i]) << "stage " << stages[i];
        EXPECT_EQ(t.eval_board[stages[i]][39], col39[i]) << "stage " << stages[i];
    }
    const int row0[] = {7926, -7926, 36773, -18534, 19450, -23608, 65535, -50069};
    for (int q = 0; q < 8; ++q) EXPECT_EQ(t.board_linear_regression[0][q], row0[q]) << "square " << q;
}

}  // namespace testsupport
