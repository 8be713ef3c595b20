#pragma once
// The scene "GameMain": the board (8 x 8 cells of 120 px, 960 px square,
// centred, top at y = 520) with discs, legal-move marks for the local user's
// turn and the last-move mark, the game's root objects, and the HUD.
// Cells are named by their square ("a1" top-left .. "h8"), at "Canvas/Board/d3".

#include "game/flow/GameFlow.hpp"
#include "game/flow/IPausePaneContainer.hpp"

#include <functional>
#include <string>

namespace platform {
class Scene;
class SceneManager;
class SceneObject;
}  // namespace platform

namespace GameMain::Scene {

inline constexpr const char* SceneName = "GameMain";

struct GameMainSceneOptions {
    // Empty: the after-game processes of the game's mode.
    GameProcess::GameFlow::OutGameProcessMaker outGameProcessMaker;
    // Builds the HUD into the canvas; empty: the game's HUD.
    std::function<UI::IPausePaneContainer*(platform::SceneObject& canvas)> buildHud;
    float waitSecondAfterFinish = GameProcess::GameFlow::DefaultWaitSecondAfterFinish;
};

// "d3" for square index 19 (x + 8y); empty outside 0..63.
std::string SquareName(int position);
// The board cell's path for the UI driver: "Canvas/Board/d3".
std::string SquarePath(int position);

void BuildGameMainScene(platform::Scene& scene, const GameMainSceneOptions& options = {});
int RegisterGameMainScene(platform::SceneManager& scenes, GameMainSceneOptions options = {});

}  // namespace GameMain::Scene
