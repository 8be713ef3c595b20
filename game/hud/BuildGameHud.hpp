#pragma once
// The HUD of the scene "GameMain", built into its canvas: the opponent's
// panel above the board and the user's below (avatar, name, rating, colour,
// disc count, clock; the side to move outlined), the thinking mark, the pause
// button and the pause overlay. Object paths for tests and the driver:
// "Canvas/Hud/OtherState/...", "Canvas/Hud/MyState/..." (Name, Rate, Count,
// Time, Color, Avatar, Outline), "Canvas/Hud/OtherState/Thinking",
// "Canvas/Hud/PauseButtons/Pause", "Canvas/Hud/LevelLabel",
// "Canvas/Hud/PausePane/Single/{Resume,Restart,LevelSelect}",
// "Canvas/Hud/PausePane/Pvp/{Resume,GiveUp}".

#include "game/core/IPausePaneContainer.hpp"

namespace platform {
class SceneObject;
}

namespace GameMain::UI {

// Needs the scene's GameSingleton already made; returns the overlay the game flow drives.
IPausePaneContainer* BuildGameHud(platform::SceneObject& canvasRoot);

}  // namespace GameMain::UI
