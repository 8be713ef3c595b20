/*
 * Pins down when components get their callbacks, using Probe entries in a shared journal as the
 * record of order. A scene builder runs first, then onCreate for active objects, and onStart and
 * updates follow in the next frame. The tests then disturb that path by deactivating, disabling,
 * destroying, pausing, quitting or throwing, and compare the journal or the update counters.
 * phone.loadScene() returns with the scene already loaded, whereas scenes().loadScene() merely
 * requests it and needs a step.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "Probe.hpp"
#include "platform/runtime/AppHarness.hpp"
#include "platform/runtime/Ref.hpp"

using namespace platform;
using platform::testing::Journal;
using platform::testing::Probe;

namespace {

// Members are destroyed in reverse order of declaration, so the journal has to stay above the
// phone: the probes still alive at teardown write "destroy" through a pointer to it.
class ComponentLifecycleTest : public ::testing::Test {
protected:
    Journal journal;  // outlives the phone, whose teardown still writes to it
    AppHarness phone;
};

// Sees, in its onCreate, what the scene builder wired after adding it.
class Wired : public Component {
public:
    Ref<Probe> partner;
    bool sawPartner = false;

protected:
    void onCreate() override { sawPartner = partner.alive(); }
};

TEST_F(ComponentLifecycleTest, SceneObjectsAreCreatedAfterTheBuilderAndStartInTheNextFrame)
{
    Wired* wired = nullptr;
    phone.registerScene("Main", [&](Scene& scene) {
        auto& a = scene.createObject("A");
        wired = &a.addComponent<Wired>();
        auto& b = a.createChild("B");
        // Set after addComponent<Wired>() has returned. If onCreate ran inside addComponent while
        // the builder is still busy, the handle would be empty there and sawPartner would stay
        // false.
        wired->partner = &b.addComponent<Probe>(journal, "b");
        scene.createObject("C").addComponent<Probe>(journal, "c");
    });
    phone.scenes().loadScene("Main");
    // The requested load happens during this step, too late for the new objects to start or update
    // in the same frame.
    phone.step();
    EXPECT_TRUE(wired->sawPartner);
    // Parents first, in hierarchy order; nothing started in the loading frame.
    EXPECT_EQ(journal, (Journal{"b:create", "c:create"}));
    phone.step();
    EXPECT_EQ(journal, (Journal{"b:create", "c:create", "b:start", "c:start"}));
    EXPECT_EQ(wired->partner->updates, 1);
}

TEST_F(ComponentLifecycleTest, InactiveObjectIsCreatedWhenItFirstBecomesActive)
{
    Ref<SceneObject> panel;
    phone.registerScene("Main", [&](Scene& scene) {
        auto& object = scene.createObject("Panel");
        // Must come before addComponent, so that the probe joins an object that is already
        // inactive and its onCreate is held back.
        object.setActive(false);
        object.addComponent<Probe>(journal, "panel");
        panel = &object;
    });
    phone.loadScene("Main");
    phone.step(3);
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(phone.scenes().findObjectOfType<Probe>(), nullptr);
    EXPECT_NE(phone.scenes().findObjectOfType<Probe>(true), nullptr);

    panel->setActive(true);
    // Checked without a step in between: activation itself runs the pending onCreate, while
    // onStart still waits for the next frame.
    EXPECT_EQ(journal, (Journal{"panel:create"}));
    phone.step();
    // Toggling a started object must not repeat create or start, which is why the journal still
    // has two entries after the next step.
    panel->setActive(false);
    panel->setActive(true);
    phone.step();
    // Created once; started once; no updates while it was inactive.
    EXPECT_EQ(journal, (Journal{"panel:create", "panel:start"}));
}

// Destroys its own object inside onCreate, like a duplicate singleton.
class SelfDestroying : public Component {
protected:
    // Runs while the scene is still creating its objects, so the sibling added later and the child
    // are pending. They get no onCreate and, never having been created, no onDestroy either.
    void onCreate() override { sceneObject().destroy(); }
};

TEST_F(ComponentLifecycleTest, ObjectDestroyedInOnCreateGetsNoOtherCallbacks)
{
    phone.registerScene("Main", [&](Scene& scene) {
        auto& duplicate = scene.createObject("Duplicate");
        duplicate.addComponent<SelfDestroying>();
        duplicate.addComponent<Probe>(journal, "sibling");
        duplicate.createChild("Child").addComponent<Probe>(journal, "child");
    });
    phone.loadScene("Main");
    phone.step(2);
    EXPECT_TRUE(journal.empty());
    EXPECT_TRUE(phone.scenes().activeScene()->rootObjects().empty());
}

TEST_F(ComponentLifecycleTest, DestroyRunsOnDestroyAndLeavesHandlesDeadNotDangling)
{
    Ref<Probe> probe;
    Ref<SceneObject> object;
    phone.registerScene("Main", [&](Scene& scene) {
        object = &scene.createObject("A");
        probe = &object->addComponent<Probe>(journal, "a");
        object->createChild("Child").addComponent<Probe>(journal, "child");
    });
    phone.loadScene("Main");
    phone.step();
    // Takes effect at once, before any further step: the parent's component is told first, then
    // the child's.
    object->destroy();
    EXPECT_EQ(journal, (Journal{"a:create", "child:create", "a:start", "child:start", "a:destroy", "child:destroy"}));
    EXPECT_FALSE(probe.alive());
    EXPECT_FALSE(object.alive());
    EXPECT_EQ(probe, nullptr);
    // A dead Ref compares equal to null but throws when dereferenced, so code has to test it
    // before use.
    EXPECT_THROW((void)probe->updates, std::logic_error);
    phone.step(2);
    EXPECT_EQ(journal.size(), 6u);
}

TEST_F(ComponentLifecycleTest, RemovingOneComponentKeepsTheObject)
{
    Probe* first = nullptr;
    Probe* second = nullptr;
    phone.registerScene("Main", [&](Scene& scene) {
        auto& object = scene.createObject("A");
        first = &object.addComponent<Probe>(journal, "first");
        second = &object.addComponent<Probe>(journal, "second");
    });
    phone.loadScene("Main");
    // Taken before the destroy, because the raw pointer cannot tell afterwards that its component
    // is gone.
    Ref<Probe> firstRef = first;
    first->destroy();
    phone.step();
    EXPECT_FALSE(firstRef.alive());
    EXPECT_EQ(second->sceneObject().getComponent<Probe>(), second);
    EXPECT_EQ(second->updates, 1);
}

TEST_F(ComponentLifecycleTest, DisabledComponentAndInactiveParentSkipUpdates)
{
    Probe* probe = nullptr;
    SceneObject* parent = nullptr;
    phone.registerScene("Main", [&](Scene& scene) {
        parent = &scene.createObject("Parent");
        probe = &parent->createChild("Child").addComponent<Probe>(journal, "p");
    });
    phone.loadScene("Main");
    phone.step(2);
    EXPECT_EQ(probe->updates, 2);
    probe->setEnabled(false);
    phone.step();
    probe->setEnabled(true);
    parent->setActive(false);
    phone.step();
    // The probe is enabled again here; it counts as inactive because its parent is. The frames add
    // up to 2 updates, none while disabled, none under the inactive parent, then 1 more, which
    // makes 3.
    EXPECT_FALSE(probe->isActiveAndEnabled());
    parent->setActive(true);
    phone.step();
    EXPECT_EQ(probe->updates, 3);
    EXPECT_EQ(probe->lateUpdates, 3);
}

TEST_F(ComponentLifecycleTest, PauseResumeAndQuitReachEveryActiveComponent)
{
    phone.registerScene("Main", [&](Scene& scene) {
        scene.createObject("A").addComponent<Probe>(journal, "a");
        auto& hidden = scene.createObject("Hidden");
        hidden.setActive(false);
        hidden.addComponent<Probe>(journal, "hidden");
    });
    phone.loadScene("Main");
    Probe* a = phone.scenes().findObjectOfType<Probe>();
    // Pausing reaches a component that has been created but not started. The five paused frames
    // neither start nor update it, so "start" lands after "resume" in the journal.
    phone.context().setPaused(true);
    phone.step(5);
    EXPECT_EQ(a->updates, 0);
    phone.context().setPaused(false);
    phone.step();
    EXPECT_EQ(a->updates, 1);
    phone.context().quit();
    EXPECT_FALSE(phone.context().running());
    // By the end of this step the component has been told to quit and then destroyed, so the
    // pointer a must not be used below. The hidden probe leaves no entry, not even for quit or
    // destroy.
    phone.step();
    EXPECT_EQ(journal, (Journal{"a:create", "a:pause", "a:resume", "a:start", "a:quit", "a:destroy"}));
}

// Throws from onUpdate every frame.
class Crashing : public Component {
protected:
    void onUpdate() override { throw std::runtime_error("boom"); }
};

TEST_F(ComponentLifecycleTest, ExceptionFromACallbackIsLoggedAndTheLoopGoesOn)
{
    Probe* after = nullptr;
    phone.registerScene("Main", [&](Scene& scene) {
        // Created before "After", so its exception comes first in the frame and must not cost the
        // later component its update. Three frames give three updates and exactly three errors.
        scene.createObject("Crash").addComponent<Crashing>();
        after = &scene.createObject("After").addComponent<Probe>(journal, "after");
    });
    phone.loadScene("Main");
    phone.step(3);
    EXPECT_EQ(after->updates, 3);
    EXPECT_EQ(phone.log().count(LogLevel::Error), 3u);
    EXPECT_TRUE(phone.log().contains(LogLevel::Error, "boom"));
}

}  // namespace
