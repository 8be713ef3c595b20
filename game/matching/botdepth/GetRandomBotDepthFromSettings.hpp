#pragma once
// The bot's depth drawn by weight from the depth table of the settings, among
// the depths within the limit.

#include "foundation/PickUpUtility.hpp"
#include "game/matching/botdepth/IGetBotDepth.hpp"
#include "game/settings/BotPercentSettings.hpp"

#include <vector>

namespace Matching::BotDepth {

class GetRandomBotDepthFromSettings final : public IGetBotDepth {
public:
    // random: the generator of the draws; the phone's shared one when null.
    explicit GetRandomBotDepthFromSettings(const BotPercentSettings& settings, RandomGenerator* random = nullptr);

    // 0 when no depth of the table is within maxDepth.
    int Get(int maxDepth) override;

private:
    std::vector<PickUpUtility::PickUpDataWithWeight<int>> _pickUpSource;
    RandomGenerator* _random;
};

}  // namespace Matching::BotDepth
