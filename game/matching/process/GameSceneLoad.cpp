/*
 * Runs the change of scene detached and takes the loading overlay down on either way out:
 * EnterGameScene after the load, the catch block when the change throws.
 */
#include "game/matching/process/GameSceneLoad.hpp"
#include "foundation/SceneNames.hpp"

#include "foundation/LoadScreenController.hpp"
#include "game/hud/UiManage.hpp"
#include "game/scene/GameMainScene.hpp"
#include "platform/runtime/AppContext.hpp"
#include "platform/runtime/Scene.hpp"
#include "platform/runtime/SceneManager.hpp"

namespace Matching {

namespace {

// Taken by value, so the coroutine's frame owns the change after the caller has returned.
platform::Task<void> HideOverlayWhenAbandoned(platform::Task<void> change)
{
    try {
        co_await std::move(change);
    } catch (...) {
        GenericUIParts::LoadScreenController::SetActive(false);
        throw;
    }
}

}  // namespace

void RunGameSceneChange(platform::Task<void> change)
{
    HideOverlayWhenAbandoned(std::move(change)).forget();
}

void EnterGameScene(const std::optional<UserData>& other)
{
    const platform::SceneRef scene = platform::AppContext::current().scenes().getSceneByName(SceneNames::GameMain);
    // Without an opponent, a valid scene or a HUD the hand-over is skipped, but the overlay still
    // goes.
    if (other && scene.isValid())
        if (auto* hud = scene->findObjectOfType<GameMain::UI::UiManage>(true)) hud->InjectOtherData(*other);
    GenericUIParts::LoadScreenController::SetActive(false);
}

}  // namespace Matching
