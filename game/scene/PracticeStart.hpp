#pragma once
// Starts a practice game at a level straight away, as the level select does:
// the opening book in place, the game-start record of that level, then the
// scene "GameMain". For the app's command line and for drivers.

#include "foundation/GridState.hpp"

namespace platform {
class AppContext;
}

namespace GameMain::Scene {

// level is 1..100; anything else raises std::out_of_range. The phone needs its storage.
void StartPracticeGame(platform::AppContext& context, int level, GridState myColor = GridState::Black);

}  // namespace GameMain::Scene
