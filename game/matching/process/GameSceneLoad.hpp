#pragma once
// The last step of matchmaking shared by both opponents: the running change to
// "GameMain" behind the loading overlay, and what the game scene is told once
// it is loaded.

#include "foundation/UserData.hpp"
#include "platform/task/Task.hpp"

#include <optional>

namespace Matching {

// Lets the change run on alone. A change that ends without entering the scene
// (cancelled, or an error) hides the overlay, so the screen that stays is not
// left blocked.
void RunGameSceneChange(platform::Task<void> change);

// Hands the opponent to the game scene's HUD, then hides the overlay.
void EnterGameScene(const std::optional<UserData>& other);

}  // namespace Matching
