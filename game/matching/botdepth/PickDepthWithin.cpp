#include "game/matching/botdepth/PickDepthWithin.hpp"

namespace Matching::BotDepth {

int PickDepthWithin(const std::vector<PickUpUtility::PickUpDataWithWeight<int>>& source, int maxDepth,
                    RandomGenerator* random)
{
    std::vector<PickUpUtility::PickUpDataWithWeight<int>> candidates;
    for (const auto& entry : source)
        if (entry.targetObj() <= maxDepth) candidates.push_back(entry);
    // An empty list (or one of zero weights) picks the default, 0.
    return PickUpUtility::PickUpWithWeight(candidates, random);
}

}  // namespace Matching::BotDepth
