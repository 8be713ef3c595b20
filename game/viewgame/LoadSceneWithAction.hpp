#pragma once
// The scene changes of the result screen, the replay and the level select: a
// background load with an action on the new scene, behind the loading
// overlay, which goes once the load and the action are over. A scene this
// build lacks is logged and the overlay taken down, so the screen that asked
// stays usable.

#include <functional>
#include <string>

namespace platform {
class Scene;
}

namespace ViewGame {

void LoadSceneWithAction(const std::string& sceneName, float waitSecond,
                         std::function<void(platform::Scene&)> onLoaded);
// "GameMain" for the practice game the settings hold, its avatars off.
void LoadPracticeGame();

}  // namespace ViewGame
