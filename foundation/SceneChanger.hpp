#pragma once
// Moves the app to another scene in the background: the new scene is loaded
// beside the current one with its activation held back, so the caller can
// prepare it (hand it data, wait for a peer) before it shows; then the scene
// that was active is unloaded. Callers usually start these without awaiting
// them (forget()); an error or a cancellation then only reaches the log.
#include <functional>
#include <string>

#include "platform/runtime/Scene.hpp"
#include "platform/task/CancellationToken.hpp"
#include "platform/task/Task.hpp"

namespace Utility {

class SceneChanger {
public:
    static constexpr const char* InvalidSceneMessage = "遷移先シーンが有効ではありません。";

    // waitSecond is the least game time between the call and the change, not an
    // extra pause. onLoadFinishAction sees the new scene's objects while the old
    // scene's still exist. An invalid target ends with std::runtime_error
    // (InvalidSceneMessage) and the old scene stays; a cancellation ends it at
    // the next wait or once the load is done.
    static platform::Task<void> InvokeActionOnloadScene(
        std::string sceneName, float waitSecond, std::function<void(const platform::SceneRef&)> onLoadFinishAction = {},
        platform::CancellationToken token = {});

    // Waits, once per frame and without a time limit, for finishCondition before
    // the change; makes no validity check of the new scene.
    static platform::Task<void> LoadSceneWithFinishCondition(std::string sceneName,
                                                             std::function<bool()> finishCondition,
                                                             std::function<void()> onPrepareLoadFinishAction = {},
                                                             std::function<void()> onLoadFinishAction = {},
                                                             platform::CancellationToken token = {});
};

}  // namespace Utility
