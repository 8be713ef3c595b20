#pragma once
// The after-game process of a game's mode, made at the game's set-up.

#include "game/core/IOutGameProcessByMode.hpp"
#include "game/record/MatchRecorder.hpp"
#include "game/settings/AiParameter.hpp"
#include "game/settings/GameSettings.hpp"

#include <memory>

namespace GameMain::GameProcess::OutGame {

// A mode outside the three raises ArgumentOutOfRangeError ("mode").
std::unique_ptr<IOutGameProcessByMode> CreateOutGameProcessByMode(Settings::GameSettings::GameMode mode,
                                                                  PlayRecord::MatchRecorder recorder,
                                                                  const SettingData::AiLevel::AiParameter& aiParameter);

}  // namespace GameMain::GameProcess::OutGame
