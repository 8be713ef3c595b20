#pragma once
// The scene "ViewGame" in its small first form: the finished game's result
// panel (outcome, both disc counts, back and play again). The game scene
// hands the game over in its on-load action; opened on its own, the panel
// shows the last finished game. Paths: "Canvas/Result/{Graphic,Outcome,
// MyDiscs,OtherDiscs,Level,Back,Retry}".

namespace platform {
class Scene;
class SceneManager;
}  // namespace platform

namespace Result {

inline constexpr const char* ViewGameSceneName = "ViewGame";

void BuildViewGameScene(platform::Scene& scene);
int RegisterViewGameScene(platform::SceneManager& scenes);

}  // namespace Result
