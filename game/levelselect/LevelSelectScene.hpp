#pragma once
// The scene "LevelSelect": 12 level tiles a page over 9 pages (levels 1 to
// 100), the colour the user plays, the page buttons and home. Object paths
// for tests and the driver: "Canvas/Pane/Button0".."Button11" (each with
// "Open" (tap to start; "Number", "Stars/Full") and "Locked"),
// "Canvas/Prev", "Canvas/Next", "Canvas/Page", "Canvas/ColorRow/Color",
// "Canvas/Home".

namespace platform {
class Scene;
class SceneManager;
}  // namespace platform

namespace Practice::LevelSelect {

inline constexpr int OnePageButtons = 12;

void BuildLevelSelectScene(platform::Scene& scene);
int RegisterLevelSelectScene(platform::SceneManager& scenes);

}  // namespace Practice::LevelSelect
