#pragma once
// The analytics service's level-start event, sent when a game scene is set
// up in any mode.

#include "foundation/GridState.hpp"
#include "game/settings/GameSettings.hpp"

#include <optional>
#include <string>

namespace AnalyticsSupport {

class SendGameInfoToAnalytics {
public:
    // "Mode", then "Level" in practice games only, then "手番", from the
    // current game-start record.
    static void SendBattleEventToAnalytics(GridState myColor);
    // "single" or "net"; none for a value outside the modes.
    static std::optional<std::string> ConvertModeInfoForAnalytics(Settings::GameSettings::GameMode mode);
    // "先手" for Black, else "後手".
    static std::string ConvertTurnInfoForAnalytics(GridState myColor);
};

}  // namespace AnalyticsSupport
