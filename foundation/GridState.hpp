#pragma once
// The colour of a square, a disc, a side or a winner. Stored as its integer value
// wherever it leaves memory (room properties, the server's "my_color", record files).
#include <cstdint>

enum class GridState : std::int32_t {
    None = 0,  // empty square; as a winner: a draw
    White = 1,
    Black = 2,  // moves first
    Undefined = 3,
};
