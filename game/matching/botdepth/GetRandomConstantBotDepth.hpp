#pragma once
// The bot's depth drawn by weight from a fixed table (also the shipped
// table's default), among the depths within the limit.

#include "foundation/PickUpUtility.hpp"
#include "game/matching/botdepth/IGetBotDepth.hpp"

#include <vector>

namespace Matching::BotDepth {

class GetRandomConstantBotDepth final : public IGetBotDepth {
public:
    // Depth 2 weight 9, 3:4, 4:3, 5:2, 6:1, 7:1.
    static const std::vector<PickUpUtility::PickUpDataWithWeight<int>>& PresetDepthValues();

    // random: the generator of the draws; the phone's shared one when null.
    explicit GetRandomConstantBotDepth(RandomGenerator* random = nullptr);

    // 0 when no preset depth is within maxDepth.
    int Get(int maxDepth) override;

private:
    RandomGenerator* _random;
};

}  // namespace Matching::BotDepth
