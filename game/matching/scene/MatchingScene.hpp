#pragma once
// The scene "Matching": the search, the opponent found with the countdown, and
// the opponent missing. Object paths for tests and the driver:
//   "Canvas/Searching" ("Message", "Ring", "Back"),
//   "Canvas/Found" ("Message", "Card/{Name,Battles,WinPercent,Rate}", "Card/AvatarFrame/Avatar",
//                   "Count" (the digit), "Back"),
//   "Canvas/Missing" ("Message" (why), "ReMatch", "Back").
// Each "Back" goes to "Top"; "ReMatch" searches again.

namespace platform {
class Scene;
class SceneManager;
}  // namespace platform

namespace Matching::Scene {

void BuildMatchingScene(platform::Scene& scene);
int RegisterMatchingScene(platform::SceneManager& scenes);

}  // namespace Matching::Scene
