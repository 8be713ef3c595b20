/*
 * Covers how scenes replace, join and leave each other. Plain loads, async loads and unloads are
 * requests that a later step carries out, so the tests request, step and then look at the journal,
 * the scene list or the returned operation. The fixture's "First" scene holds a Changer and
 * "Second" holds a Probe, which makes the destruction of one and the creation of the other visible
 * in the same journal.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>

#include "Probe.hpp"
#include "platform/runtime/AppHarness.hpp"
#include "platform/runtime/Ref.hpp"

using namespace platform;
using namespace std::chrono_literals;
using platform::testing::Journal;
using platform::testing::Probe;

namespace {

// Requests a plain load from its update and notes whether its own frame finished first.
class Changer : public Component {
public:
    explicit Changer(Journal& journal) : journal_(&journal) {}
    bool change = false;

protected:
    void onUpdate() override
    {
        if (!change) return;
        // Cleared before the request so that one set flag leads to one load.
        change = false;
        context().scenes().loadScene("Second");
        journal_->push_back("requested");
    }
    void onLateUpdate() override { journal_->push_back("late"); }
    void onDestroy() override { journal_->push_back("first:destroy"); }

private:
    Journal* journal_;
};

class SceneManagerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Registration order gives the build index: "First" is 0 and "Second" is 1. The builder
        // sets changer afresh on each load, and the pointer is good only while that copy of
        // "First" is loaded.
        phone.registerScene(
            "First", [this](Scene& scene) { changer = &scene.createObject("Changer").addComponent<Changer>(journal); });
        phone.registerScene(
            "Second", [this](Scene& scene) { scene.createObject("Probe").addComponent<Probe>(journal, "second"); });
    }

    Journal journal;  // outlives the phone, whose teardown still writes to it
    AppHarness phone;
    Changer* changer = nullptr;
};

TEST_F(SceneManagerTest, PlainLoadTakesEffectAtTheEndOfTheFrame)
{
    phone.loadScene("First");
    phone.step();
    // Drops the "late" entry of the frame before, leaving just the frame that makes the request.
    journal.clear();
    changer->change = true;
    phone.step();
    // The requesting frame finishes its late updates, then the old scene is destroyed, and the new
    // one is created after that.
    EXPECT_EQ(journal, (Journal{"requested", "late", "first:destroy", "second:create"}));
    EXPECT_EQ(phone.scenes().activeScene().name(), "Second");
    EXPECT_EQ(phone.scenes().sceneCount(), 1u);
    EXPECT_FALSE(phone.scenes().getSceneByName("First").isValid());
    // An unknown name is refused at the call, not at the end of the frame.
    EXPECT_THROW(phone.scenes().loadScene("Missing"), std::invalid_argument);
}

TEST_F(SceneManagerTest, ObjectsKeptAcrossLoadsSurviveAndAreFoundInEveryScene)
{
    Ref<Probe> kept;
    phone.registerScene("Boot", [&](Scene& scene) {
        auto& accessor = scene.createObject("Accessor");
        kept = &accessor.createChild("Inner").addComponent<Probe>(journal, "kept");
        // Passes the parent "Accessor", not the probe's own object; "Inner" is carried along as
        // its child. That gives two probes at the end, the kept one and the one from "Second".
        scene.manager().keepAcrossLoads(*kept->sceneObject().parent());
    });
    phone.loadScene("Boot");
    phone.loadScene("First");
    phone.loadScene("Second");
    EXPECT_TRUE(kept.alive());
    EXPECT_EQ(phone.scenes().findObjectsOfType<Probe>().size(), 2u);
    EXPECT_TRUE(phone.scenes().persistentScene().isPersistent());
    EXPECT_EQ(phone.scenes().activeScene().name(), "Second");
}

TEST_F(SceneManagerTest, HeldBackAdditiveLoadStopsAtNineTenthsUntilAllowed)
{
    phone.loadScene("First");
    phone.scenes().setLoadDuration("Second", 100ms);
    auto op = phone.scenes().loadSceneAsync("Second", LoadSceneMode::Additive);
    op.setAllowSceneActivation(false);
    phone.step(3);  // 50 ms
    // Loading fills the first nine tenths of the bar: 3 frames are 50 of 100 ms, and 0.5 x 0.9 =
    // 0.45.
    EXPECT_NEAR(op.progress(), 0.45f, 0.01f);
    // Far more time than the load needs, so progress sits at the 0.9 cap. The scene's objects do
    // not exist until activation is allowed.
    phone.step(30);
    EXPECT_FLOAT_EQ(op.progress(), 0.9f);
    EXPECT_FALSE(op.isDone());
    EXPECT_EQ(phone.scenes().findObjectOfType<Probe>(), nullptr);

    journal.clear();
    op.onCompleted([&] { journal.push_back("completed"); });
    op.setAllowSceneActivation(true);
    phone.step();
    EXPECT_TRUE(op.isDone());
    EXPECT_FLOAT_EQ(op.progress(), 1.0f);
    // The scene already loaded finishes its frame first, and the completion callback runs once the
    // new objects have been created, so it can look them up.
    EXPECT_EQ(journal, (Journal{"late", "second:create", "completed"}));
    // Added in the background: the caller's scene stays active until it is unloaded.
    EXPECT_EQ(phone.scenes().activeScene().name(), "First");
    EXPECT_TRUE(phone.scenes().getSceneByName("Second").isValid());

    // Read while "First" is still loaded; the same index is used again below to show that
    // unloading a scene that is gone throws.
    const int firstIndex = phone.scenes().activeScene().buildIndex();
    auto unload = phone.scenes().unloadSceneAsync(firstIndex);
    phone.step();
    EXPECT_TRUE(unload.isDone());
    EXPECT_EQ(phone.scenes().activeScene().name(), "Second");
    EXPECT_NE(std::find(journal.begin(), journal.end(), "first:destroy"), journal.end());
    EXPECT_THROW(phone.scenes().unloadSceneAsync(firstIndex), std::invalid_argument);
}

TEST_F(SceneManagerTest, PlainLoadDropsAHeldBackLoadSoLaterLoadsWork)
{
    phone.loadScene("First");
    auto held = phone.scenes().loadSceneAsync("Second", LoadSceneMode::Additive);
    held.setAllowSceneActivation(false);
    bool notified = false;
    // Also called when the load is dropped, with isDone() still false. A callback that needs the
    // scene has to check discarded() first.
    held.onCompleted([&] { notified = true; });
    phone.step();
    phone.scenes().loadScene("First");
    phone.step();
    EXPECT_TRUE(held.discarded());
    EXPECT_FALSE(held.isDone());
    EXPECT_TRUE(notified);
    // The held load must no longer block the queue: this one finishes in a single step, and
    // "First" plus "Second" make two scenes.
    auto next = phone.scenes().loadSceneAsync("Second", LoadSceneMode::Additive);
    phone.step();
    EXPECT_TRUE(next.isDone());
    EXPECT_EQ(phone.scenes().sceneCount(), 2u);
}

TEST_F(SceneManagerTest, SingleAsyncLoadReplacesTheLoadedScenes)
{
    phone.loadScene("First");
    // Without a mode the load replaces what is loaded, and with no duration set it completes in
    // the next step.
    auto op = phone.scenes().loadSceneAsync("Second");
    phone.step();
    EXPECT_TRUE(op.isDone());
    EXPECT_EQ(phone.scenes().sceneCount(), 1u);
    EXPECT_EQ(phone.scenes().activeScene().name(), "Second");
    EXPECT_EQ(phone.scenes().getSceneByBuildIndex(1).name(), "Second");
    EXPECT_FALSE(phone.scenes().getSceneByName("Nope").isValid());
    // A lookup that finds nothing returns an invalid reference instead of throwing; the throw
    // comes when it is dereferenced.
    EXPECT_THROW((void)*phone.scenes().getSceneByName("Nope"), std::logic_error);
}

}  // namespace
