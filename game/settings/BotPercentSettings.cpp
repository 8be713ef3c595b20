/*
 * Turns the JSON text into weighted depths and rating bands, and looks up a depth limit by rating.
 * Parse fills plain vectors first, with the readJson overloads reading one element each, then
 * moves them into the settings.
 */
#include "game/settings/BotPercentSettings.hpp"

#include "platform/json/Json.hpp"

namespace Matching::BotDepth {

using platform::json::Json;
using platform::json::readField;

void readJson(const Json& in, BotPercentElement& out)
{
    readField(in, "_botDepth", out._botDepth);
    readField(in, "_weight", out._weight);
}

void readJson(const Json& in, BotDepthLimitTableElement& out)
{
    readField(in, "_minIncludeRate", out._minIncludeRate);
    readField(in, "_maxIncludeRate", out._maxIncludeRate);
    readField(in, "_depthLimit", out._depthLimit);
}

BotDepthLimitTable::BotDepthLimitTable(std::vector<BotDepthLimitTableElement> depthLimits)
    : _depthLimits(std::move(depthLimits))
{}

int BotDepthLimitTable::GetDepthLimit(float rate) const
{
    // Where bands overlap, the earlier row wins. Ratings may be fractions: with bands 0 to 1299
    // and 1300 to 1599, a rate of 1299.5 matches neither and gets NoLimit.
    for (const auto& row : _depthLimits)
        if (static_cast<float>(row.MinIncludeRate()) <= rate && rate <= static_cast<float>(row.MaxIncludeRate()))
            return row.DepthLimit();
    return NoLimit;
}

BotPercentSettings::BotPercentSettings(std::vector<BotPercentElement> botPercents, BotDepthLimitTable depthLimits)
    : _botPercents(std::move(botPercents)), _depthLimits(std::move(depthLimits))
{}

BotPercentSettings BotPercentSettings::Parse(std::string_view text)
{
    const auto json = platform::json::parse(text);
    if (!json.is_object()) throw platform::json::JsonFormatError("bot depth settings: not an object");
    std::vector<BotPercentElement> percents;
    readField(json, "_botPercents", percents);
    std::vector<BotDepthLimitTableElement> limits;
    // The bands sit one level down, in an object under the same key. Without that object limits
    // stays empty, and GetDepthLimit then gives NoLimit for every rate.
    if (platform::json::has(json, "_depthLimits")) readField(json["_depthLimits"], "_depthLimits", limits);
    return BotPercentSettings(std::move(percents), BotDepthLimitTable(std::move(limits)));
}

}  // namespace Matching::BotDepth
