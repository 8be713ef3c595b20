/*
 * Picks the after-game object by mode: the two rated modes share one class, and practice has its
 * own.
 */
#include "game/outgame/CreateOutGameProcessByMode.hpp"

#include "foundation/ArgumentErrors.hpp"
#include "game/outgame/RatedOutGameProcess.hpp"
#include "game/outgame/SingleOutGameProcess.hpp"

namespace GameMain::GameProcess::OutGame {

std::unique_ptr<IOutGameProcessByMode> CreateOutGameProcessByMode(Settings::GameSettings::GameMode mode,
                                                                  PlayRecord::MatchRecorder recorder,
                                                                  const SettingData::AiLevel::AiParameter& aiParameter)
{
    using Mode = Settings::GameSettings::GameMode;
    switch (mode) {
    case Mode::BotMatch:
    case Mode::Multi:
        // A new ShareProcessByMode is made on each call, so its guard against a second upload
        // covers just this game.
        return std::make_unique<RatedOutGameProcess>(mode, std::make_shared<ShareProcessByMode>(), std::move(recorder));
    case Mode::Single: return std::make_unique<SingleOutGameProcess>(std::move(recorder), aiParameter);
    }
    // Each case returns, so just a value outside the three gets here.
    throw ArgumentOutOfRangeError("mode", static_cast<std::int64_t>(mode));
}

}  // namespace GameMain::GameProcess::OutGame
