/*
 * Two coroutines that change scenes by loading the new one additively, holding its activation
 * back, and unloading the active scene last. They differ in what they wait for in between: a
 * minimum time, or a condition the caller supplies. Callbacks run before the unload, so they still
 * find the old scene in place.
 */
#include "foundation/SceneChanger.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <stdexcept>

#include "platform/runtime/AppContext.hpp"
#include "platform/task/AsyncOperationAwait.hpp"
#include "platform/task/FrameAwaits.hpp"

namespace Utility {

namespace {

// A held-back load stops at 0.9.
constexpr float HeldBackProgress = 0.9f;

platform::Task<void> UnloadActiveScene(platform::AppContext& context)
{
    const platform::AsyncOperation unload =
        context.scenes().unloadSceneAsync(context.scenes().activeScene().buildIndex());
    co_await platform::waitFor(unload);
}

}  // namespace

platform::Task<void> SceneChanger::InvokeActionOnloadScene(
    std::string sceneName, float waitSecond, std::function<void(const platform::SceneRef&)> onLoadFinishAction,
    platform::CancellationToken token)
{
    platform::AppContext& context = platform::AppContext::current();
    const double start = context.clock().time();
    platform::AsyncOperation load = context.scenes().loadSceneAsync(sceneName, platform::LoadSceneMode::Additive);
    // Set before the first wait, so the scene cannot activate while the code is suspended.
    load.setAllowSceneActivation(false);
    const auto ready = [load] { return load.progress() >= HeldBackProgress; };
    // Waits for the 0.9 mark, not for completion, which a held-back load does not reach.
    co_await platform::waitUntil(ready, token);

    // Only the time left over is waited: with waitSecond 2.0 and 1.25 s spent loading, rest is 750
    // ms. Rounding up keeps the wait from ending a fraction early, and a slow load gives zero or
    // less and no delay.
    const double rest = std::ceil((static_cast<double>(waitSecond) - (context.clock().time() - start)) * 1000.0);
    if (rest > 0.0) co_await platform::delay(std::chrono::milliseconds(static_cast<long long>(rest)), token);

    load.setAllowSceneActivation(true);
    co_await platform::waitFor(load);
    // The wait above takes no token, so a cancellation during activation is noticed here, before
    // the callback and the unload.
    token.throwIfCancellationRequested();

    const platform::SceneRef scene = context.scenes().getSceneByName(sceneName);
    if (!scene.isValid()) throw std::runtime_error(InvalidSceneMessage);
    if (onLoadFinishAction) onLoadFinishAction(scene);
    // The caller's scene is still the active one: a scene added beside it does not become active by itself.
    co_await UnloadActiveScene(context);
}

platform::Task<void> SceneChanger::LoadSceneWithFinishCondition(std::string sceneName,
                                                                std::function<bool()> finishCondition,
                                                                std::function<void()> onPrepareLoadFinishAction,
                                                                std::function<void()> onLoadFinishAction,
                                                                platform::CancellationToken token)
{
    platform::AppContext& context = platform::AppContext::current();
    platform::AsyncOperation load = context.scenes().loadSceneAsync(sceneName, platform::LoadSceneMode::Additive);
    load.setAllowSceneActivation(false);
    const auto ready = [load] { return load.progress() >= HeldBackProgress; };
    co_await platform::waitUntil(ready, token);
    if (onPrepareLoadFinishAction) onPrepareLoadFinishAction();

    // Points at the parameter, which lives in the coroutine frame for the whole wait. An empty
    // condition counts as met.
    const auto finished = [condition = &finishCondition] { return !*condition || (*condition)(); };
    co_await platform::waitUntil(finished, token);

    load.setAllowSceneActivation(true);
    co_await platform::waitFor(load);
    token.throwIfCancellationRequested();
    if (onLoadFinishAction) onLoadFinishAction();
    co_await UnloadActiveScene(context);
}

}  // namespace Utility
