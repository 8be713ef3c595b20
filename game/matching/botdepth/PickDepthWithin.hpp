#pragma once
// The weighted depth draw shared by both depth getters.

#include "foundation/PickUpUtility.hpp"

#include <vector>

namespace Matching::BotDepth {

// The weighted pick among the entries whose depth is at most maxDepth, in
// their order; 0 when none is left. random: the phone's shared generator when null.
int PickDepthWithin(const std::vector<PickUpUtility::PickUpDataWithWeight<int>>& source, int maxDepth,
                    RandomGenerator* random);

}  // namespace Matching::BotDepth
