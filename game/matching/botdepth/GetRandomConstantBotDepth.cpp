/*
 * Feeds a fixed weight table to PickDepthWithin.
 */
#include "game/matching/botdepth/GetRandomConstantBotDepth.hpp"

#include "game/matching/botdepth/PickDepthWithin.hpp"

namespace Matching::BotDepth {

const std::vector<PickUpUtility::PickUpDataWithWeight<int>>& GetRandomConstantBotDepth::PresetDepthValues()
{
    // The weights add up to 20, so depth 2 comes up 9 times in 20 with no limit in the way. A
    // maxDepth of 3 leaves weights 9 and 4, which makes it 9 in 13.
    static const std::vector<PickUpUtility::PickUpDataWithWeight<int>> values{{2, 9}, {3, 4}, {4, 3},
                                                                              {5, 2}, {6, 1}, {7, 1}};
    return values;
}

GetRandomConstantBotDepth::GetRandomConstantBotDepth(RandomGenerator* random) : _random(random) {}

int GetRandomConstantBotDepth::Get(int maxDepth)
{
    return PickDepthWithin(PresetDepthValues(), maxDepth, _random);
}

}  // namespace Matching::BotDepth
