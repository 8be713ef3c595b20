#pragma once
// Every scene of the game, registered by name. SceneList.cpp is the one place that
// lists the scene builders (they live beside their screens' code), one line each.
#include <string>
#include <vector>

namespace platform {
class SceneManager;
}

namespace app {

void registerScenes(platform::SceneManager& scenes);

// The scene the app starts at when none is asked for: the first of these that is registered.
const std::vector<std::string>& startSceneCandidates();

}  // namespace app
