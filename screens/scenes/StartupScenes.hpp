#pragma once
// The scenes of the start-up chain and the title, built in code: "Boot" (the app's
// first scene), "Register" and "Top".
namespace platform {
class SceneManager;
}

namespace Screens {

void RegisterBootScene(platform::SceneManager& scenes);
void RegisterRegisterScene(platform::SceneManager& scenes);
void RegisterTopScene(platform::SceneManager& scenes);

}  // namespace Screens
