#pragma once
// Move-path counting: a pass is one ply, a finished game before depth 0 one leaf.

#include <cstdint>

namespace Control::AIModule {

std::uint64_t perft(std::uint64_t me, std::uint64_t en, int depth);

}  // namespace Control::AIModule
