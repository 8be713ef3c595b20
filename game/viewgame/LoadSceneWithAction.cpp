/*
 * Starts a background scene load and returns without waiting for it. The loading scope is shared
 * with the load's callback, so the overlay outlives this function and goes with its last holder.
 */
#include "game/viewgame/LoadSceneWithAction.hpp"

#include "foundation/LoadScreenController.hpp"
#include "foundation/SceneChanger.hpp"
#include "foundation/SceneNames.hpp"
#include "game/hud/UiManage.hpp"
#include "platform/runtime/AppContext.hpp"
#include "platform/runtime/SceneManager.hpp"

#include <memory>

namespace ViewGame {

void LoadSceneWithAction(const std::string& sceneName, float waitSecond, std::function<void(platform::Scene&)> onLoaded)
{
    platform::AppContext& context = platform::AppContext::current();
    // Shown until the load and its action are over, whichever way they end.
    auto loading = std::make_shared<GenericUIParts::LoadingScope>();
    // Returning here releases the only reference to the loading scope, which takes the overlay
    // down.
    if (!context.scenes().hasScene(sceneName)) {
        context.log().warning("No scene named " + sceneName + " to load.");
        return;
    }
    Utility::SceneChanger::InvokeActionOnloadScene(sceneName, waitSecond,
                                                   [onLoaded, loading](const platform::SceneRef& scene) {
                                                       // The action runs only on a valid scene, and an
                                                       // empty onLoaded is allowed.
                                                       if (scene.isValid() && onLoaded) onLoaded(*scene);
                                                   })
        .forget();
}

void LoadPracticeGame()
{
    LoadSceneWithAction(SceneNames::GameMain, 0.1, [](platform::Scene& scene) {
        // A scene without this HUD object is left as it loaded.
        if (auto* hud = scene.findObjectOfType<GameMain::UI::UiManage>(true)) hud->DisableAvatar();
    });
}

}  // namespace ViewGame
