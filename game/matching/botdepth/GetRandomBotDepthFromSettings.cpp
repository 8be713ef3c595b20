/*
 * Copies the depth and weight pairs of the settings once, at construction, so that later draws
 * need no settings object; PickDepthWithin does the filtering and the weighted pick on that copy.
 */
#include "game/matching/botdepth/GetRandomBotDepthFromSettings.hpp"

#include "game/matching/botdepth/PickDepthWithin.hpp"

namespace Matching::BotDepth {

GetRandomBotDepthFromSettings::GetRandomBotDepthFromSettings(const BotPercentSettings& settings,
                                                             RandomGenerator* random)
    : _random(random)
{
    _pickUpSource.reserve(settings.BotPercents().size());
    for (const auto& element : settings.BotPercents()) _pickUpSource.emplace_back(element.BotDepth(), element.Weight());
}

int GetRandomBotDepthFromSettings::Get(int maxDepth)
{
    return PickDepthWithin(_pickUpSource, maxDepth, _random);
}

}  // namespace Matching::BotDepth
