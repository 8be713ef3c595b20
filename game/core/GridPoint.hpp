#pragma once
// A cell of the board: column x and row y, each 0..7 on the board; the
// square index of the rest of the game is x + 8y.

#include <cstdint>

struct GridPoint {
    std::int32_t x = 0;
    std::int32_t y = 0;

    constexpr GridPoint() = default;
    constexpr GridPoint(std::int32_t x_, std::int32_t y_) : x(x_), y(y_) {}

    friend constexpr bool operator==(const GridPoint&, const GridPoint&) = default;
};
