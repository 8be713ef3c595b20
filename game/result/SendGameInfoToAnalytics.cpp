/*
 * Builds one level-start event from the current game settings and the colour the user plays, then
 * sends it. The two converters turn the mode and the colour into the event's text values; they
 * hold no state and can be called on their own.
 */
#include "game/result/SendGameInfoToAnalytics.hpp"

#include "foundation/AnalyticsParameterSender.hpp"

namespace AnalyticsSupport {

using Settings::GameSettings;

void SendGameInfoToAnalytics::SendBattleEventToAnalytics(GridState myColor)
{
    const auto settings = GameSettings::Instance();
    AnalyticsParameterSender sender(platform::Analytics::kLevelStartEvent);
    // A mode the converter has no text for is sent as an empty value, so the event still goes out
    // with its "Mode" parameter.
    sender.AddParameter(
        platform::AnalyticsParameter::text("Mode", ConvertModeInfoForAnalytics(settings->Mode()).value_or("")));
    if (settings->Mode() == GameSettings::GameMode::Single)
        sender.AddParameter(platform::AnalyticsParameter::integer("Level", settings->AiParam().level()));
    sender.AddParameter(platform::AnalyticsParameter::text("手番", ConvertTurnInfoForAnalytics(myColor)));
    sender.Send();
}

std::optional<std::string> SendGameInfoToAnalytics::ConvertModeInfoForAnalytics(GameSettings::GameMode mode)
{
    switch (mode) {
    case GameSettings::GameMode::Single: return "single";
    case GameSettings::GameMode::Multi:
    case GameSettings::GameMode::BotMatch: return "net";
    }
    return std::nullopt;
}

std::string SendGameInfoToAnalytics::ConvertTurnInfoForAnalytics(GridState myColor)
{
    return myColor == GridState::Black ? "先手" : "後手";
}

}  // namespace AnalyticsSupport
