#pragma once
// The scene "GameMain": the board (8 x 8 cells of 120 px, 960 px square,
// centred, top at y = 520) with discs, legal-move marks for the local user's
// turn and the last-move mark, the game's root objects, and the HUD.
// Cell x + 8y is the object "Canvas/Board/Square<x + 8y>" (a1 = Square0 at the
// top-left, h8 = Square63), with "Stone", "CanPut" and "LastMove" children.

#include "game/core/IPausePaneContainer.hpp"
#include "game/flow/GameFlow.hpp"

#include <functional>
#include <string>

namespace platform {
class Scene;
class SceneManager;
class SceneObject;
}  // namespace platform

namespace GameMain::Scene {

struct GameMainSceneOptions {
    // Empty: the after-game processes of the game's mode.
    GameProcess::GameFlow::OutGameProcessMaker outGameProcessMaker;
    // Builds the HUD into the canvas; empty: the game's HUD.
    std::function<UI::IPausePaneContainer*(platform::SceneObject& canvas)> buildHud;
    float waitSecondAfterFinish = GameProcess::GameFlow::DefaultWaitSecondAfterFinish;
};

// "Square19" for square index 19 (x + 8y, d3); empty outside 0..63.
std::string SquareName(int position);
// The board cell's path for the UI driver: "Canvas/Board/Square19".
std::string SquarePath(int position);

void BuildGameMainScene(platform::Scene& scene, const GameMainSceneOptions& options = {});
int RegisterGameMainScene(platform::SceneManager& scenes, GameMainSceneOptions options = {});

}  // namespace GameMain::Scene
