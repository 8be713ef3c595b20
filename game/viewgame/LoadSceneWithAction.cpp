#include "game/viewgame/LoadSceneWithAction.hpp"

#include "foundation/LoadScreenController.hpp"
#include "foundation/SceneChanger.hpp"
#include "platform/runtime/AppContext.hpp"
#include "platform/runtime/SceneManager.hpp"

namespace ViewGame {

void LoadSceneWithAction(const std::string& sceneName, float waitSecond, std::function<void(platform::Scene&)> onLoaded)
{
    platform::AppContext& context = platform::AppContext::current();
    if (!context.scenes().hasScene(sceneName)) {
        context.log().warning("No scene named " + sceneName + " to load.");
        GenericUIParts::LoadScreenController::SetActive(false);
        return;
    }
    Utility::SceneChanger::InvokeActionOnloadScene(sceneName, waitSecond, [onLoaded](const platform::SceneRef& scene) {
        if (scene.isValid() && onLoaded) onLoaded(*scene);
    }).forget();
}

}  // namespace ViewGame
