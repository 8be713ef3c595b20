#pragma once

#include <cstdint>
#include <initializer_list>

namespace testsupport {

// A bitboard of the given squares.
inline std::uint64_t bits(std::initializer_list<int> squares)
{
    std::uint64_t b = 0;
    for (int s : squares) b |= std::uint64_t{1} << s;
    return b;
}

}  // namespace testsupport
