// A scene change in the shape the game's scene changer makes it: an additive load
// held back at 0.9, a least wait, activation, an on-load action that sees both
// scenes, then the old scene unloaded.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "platform/runtime/AppHarness.hpp"
#include "platform/task/AsyncOperationAwait.hpp"
#include "platform/task/FrameAwaits.hpp"

using namespace platform;
using namespace std::chrono_literals;

namespace {

using Trace = std::vector<std::string>;

Task<void> changeScene(std::string name, double waitSecond, std::function<void(Scene&)> onLoaded, CancellationToken ct)
{
    AppContext& phone = AppContext::current();
    const double start = phone.clock().time();
    AsyncOperation op = phone.scenes().loadSceneAsync(name, LoadSceneMode::Additive);
    op.setAllowSceneActivation(false);
    // Named, not a temporary inside the co_await: g++ 12 destroys such a closure twice.
    const auto loaded = [op] { return op.progress() >= 0.9f; };
    co_await waitUntil(loaded, ct);
    const double rest = waitSecond - (phone.clock().time() - start);
    co_await delay(std::chrono::milliseconds(static_cast<long long>(std::max(0.0, std::ceil(rest * 1000)))), ct);
    op.setAllowSceneActivation(true);
    co_await waitFor(op);
    ct.throwIfCancellationRequested();
    SceneRef scene = phone.scenes().getSceneByName(name);
    if (!scene.isValid()) throw std::runtime_error("遷移先シーンが有効ではありません。");
    if (onLoaded) onLoaded(*scene);
    co_await waitFor(phone.scenes().unloadSceneAsync(phone.scenes().activeScene().buildIndex()));
}

class Marker : public Component {
public:
    Marker(Trace& trace, std::string name) : trace_(&trace), name_(std::move(name)) {}

protected:
    void onCreate() override { trace_->push_back(name_ + " created"); }
    void onStart() override { trace_->push_back(name_ + " started"); }
    void onDestroy() override { trace_->push_back(name_ + " destroyed"); }

private:
    Trace* trace_;
    std::string name_;
};

class SceneChangeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        phone.registerScene("Matching", [this](Scene& s) { s.createObject("Old").addComponent<Marker>(trace, "old"); });
        phone.registerScene("GameMain", [this](Scene& s) { s.createObject("Hud").addComponent<Marker>(trace, "hud"); });
        phone.loadScene("Matching");
        phone.step();
        trace.clear();
    }
    Trace trace;
    AppHarness phone;
};

TEST_F(SceneChangeTest, NewSceneExistsBeforeTheOldGoesAndStartsAfterTheOnLoadAction)
{
    auto change = phone.run([&] {
        return changeScene(
            "GameMain", 0,
            [&](Scene& s) {
                trace.push_back("on load: hud " + std::string(s.findObjectOfType<Marker>() ? "found" : "missing") +
                                ", old " + (phone.scenes().getSceneByName("Matching").isValid() ? "present" : "gone"));
            },
            {});
    });
    ASSERT_TRUE(phone.stepUntil([&] { return change.isCompleted(); }, 20));
    change.result();
    phone.step();
    EXPECT_EQ(trace, (Trace{"hud created", "on load: hud found, old present", "old destroyed", "hud started"}));
    EXPECT_EQ(phone.scenes().activeScene().name(), "GameMain");
    EXPECT_EQ(phone.scenes().sceneCount(), 1u);
}

TEST_F(SceneChangeTest, TheLeastWaitCountsFromTheCall)
{
    struct Case {
        std::chrono::milliseconds loadTime;
        double waitSecond;
        double activatedAt;  // seconds after the call, within a frame
    };
    for (const Case c : {Case{30ms, 0.1, 0.1}, Case{250ms, 0.1, 0.25}, Case{0ms, 0.0, 0.0}}) {
        AppHarness fresh;
        fresh.registerScene("Top", [](Scene& s) { s.createObject("Title"); });
        fresh.registerScene("MyPage", [](Scene& s) { s.createObject("Page"); });
        fresh.loadScene("Top");
        fresh.scenes().setLoadDuration("MyPage", c.loadTime);
        const double start = fresh.clock().time();
        double loadedAt = -1;
        auto change = fresh.run([&] {
            return changeScene("MyPage", c.waitSecond, [&](Scene&) { loadedAt = fresh.clock().time() - start; }, {});
        });
        ASSERT_TRUE(fresh.stepUntil([&] { return change.isCompleted(); }, 100));
        EXPECT_GE(loadedAt, c.activatedAt - 1e-9) << c.loadTime.count();
        EXPECT_LE(loadedAt, c.activatedAt + 2.0 / 60.0 + 1e-9) << c.loadTime.count();
    }
}

TEST_F(SceneChangeTest, CancellingWhileHeldBackLeavesTheOldSceneAndLaterChangesWork)
{
    phone.scenes().setLoadDuration("GameMain", 1s);
    CancellationSource source;
    auto change = phone.run([&] { return changeScene("GameMain", 0, nullptr, source.token()); });
    phone.step(10);
    source.cancel();
    phone.step();
    EXPECT_TRUE(change.isCanceled());
    EXPECT_EQ(phone.scenes().activeScene().name(), "Matching");

    phone.scenes().loadScene("Matching");
    phone.step();
    phone.scenes().setLoadDuration("GameMain", 0ms);
    auto again = phone.run([&] { return changeScene("GameMain", 0, nullptr, {}); });
    ASSERT_TRUE(phone.stepUntil([&] { return again.isCompleted(); }, 20));
    EXPECT_EQ(phone.scenes().activeScene().name(), "GameMain");
}

}  // namespace
