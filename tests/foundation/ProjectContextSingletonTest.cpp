/*
 * Checks a component that keeps one instance per phone and hands out the disc sprites. Of the two
 * registered scenes only the boot scene carries it, so each boot load offers a new candidate,
 * which takes the slot only when it is empty. The tests load scenes or destroy the object, then
 * ask for the instance again.
 */
#include <gtest/gtest.h>
#include "foundation/SceneNames.hpp"

#include "foundation/ArgumentErrors.hpp"
#include "foundation/ProjectContextSingleton.hpp"
#include "platform/runtime/AppHarness.hpp"
#include "platform/runtime/Scene.hpp"

namespace {

using platform::AppHarness;
using platform::Scene;
using platform::Sprite;

class ProjectContextSingletonTest : public ::testing::Test {
protected:
    ProjectContextSingletonTest()
    {
        phone.registerScene(SceneNames::Boot, [](Scene& scene) {
            scene.createObject("Context").addComponent<ProjectContextSingleton>(Sprite("black"), Sprite("white"));
        });
        phone.registerScene("Other", [](Scene& scene) { scene.createObject("Nothing"); });
    }

    ProjectContextSingleton* instance()
    {
        // Instance() answers for the current phone, so the call has to go through phone.run; it
        // gives null until a boot scene has been loaded.
        return phone.run([] { return ProjectContextSingleton::Instance(); });
    }

    AppHarness phone;
};

TEST_F(ProjectContextSingletonTest, FirstInstanceSurvivesLoadsAndLaterCopiesRemoveThemselves)
{
    EXPECT_EQ(instance(), nullptr);
    phone.loadScene(SceneNames::Boot);
    ProjectContextSingleton* first = instance();
    ASSERT_NE(first, nullptr);

    phone.loadScene("Other");
    EXPECT_EQ(instance(), first);

    phone.loadScene(SceneNames::Boot);  // brings a second copy, which must go
    EXPECT_EQ(instance(), first);
    EXPECT_EQ(phone.scenes().findObjectsOfType<ProjectContextSingleton>().size(), 1u);
    // The count of one shows that the copy is gone, and the null here shows that the survivor
    // lives outside the reloaded boot scene.
    EXPECT_EQ(phone.scenes().getSceneByName(SceneNames::Boot)->findObjectOfType<ProjectContextSingleton>(), nullptr);
}

TEST_F(ProjectContextSingletonTest, HandsOutTheDiscSpritesAndRefusesUnknownColours)
{
    phone.loadScene(SceneNames::Boot);
    const IGetStoneGraphic& stones = *instance();
    EXPECT_EQ(stones.Get(GridState::Black), Sprite("black"));
    EXPECT_EQ(stones.Get(GridState::White), Sprite("white"));
    // None and Undefined are valid requests that give an empty sprite; only a value outside the
    // enum's known states throws.
    EXPECT_TRUE(stones.Get(GridState::None).empty());
    EXPECT_TRUE(stones.Get(GridState::Undefined).empty());
    try {
        stones.Get(static_cast<GridState>(4));
        ADD_FAILURE() << "an unknown colour was accepted";
    } catch (const ArgumentOutOfRangeError& error) {
        EXPECT_EQ(error.ParamName(), "target");
    }
}

TEST_F(ProjectContextSingletonTest, EachPhoneHasItsOwnAndAGoneInstanceCountsAsEmpty)
{
    AppHarness other("other");
    phone.loadScene(SceneNames::Boot);
    EXPECT_EQ(other.run([] { return ProjectContextSingleton::Instance(); }), nullptr);

    // No step follows: the instance must count as gone as soon as its object is destroyed.
    instance()->sceneObject().destroy();
    EXPECT_EQ(instance(), nullptr);
    phone.loadScene(SceneNames::Boot);  // a new one may take the empty slot
    EXPECT_NE(instance(), nullptr);
}

}  // namespace
