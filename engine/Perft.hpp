#pragma once
// Move-path counting: a pass is one ply, a finished game before depth 0 one leaf.

#include "engine/BitBoard.hpp"

#include <cstdint>

namespace Control::AIModule {

// On the fastest kernel of this CPU, or on the one given.
std::uint64_t perft(std::uint64_t me, std::uint64_t en, int depth);
std::uint64_t perft(std::uint64_t me, std::uint64_t en, int depth, bitboard::Kernel kernel);

namespace detail {
// The recursion compiled per kernel (PerftSearch.inl, KernelPortable.cpp, KernelAvx2.cpp).
std::uint64_t perftPortable(std::uint64_t me, std::uint64_t en, int depth);
std::uint64_t perftAvx2(std::uint64_t me, std::uint64_t en, int depth);
}  // namespace detail

}  // namespace Control::AIModule
