// The app's scene list: every scene name the game loads by is a registered
// scene, and so is every scene the app may start at.
#include "app/SceneList.hpp"
#include "foundation/SceneNames.hpp"
#include "platform/runtime/AppHarness.hpp"

#include <gtest/gtest.h>

namespace {

TEST(SceneList, EverySceneNameAndStartSceneIsRegistered)
{
    platform::AppHarness phone;
    app::registerScenes(phone.scenes());
    for (const char* name : SceneNames::All) EXPECT_TRUE(phone.scenes().hasScene(name)) << name;
    for (const auto& name : app::startSceneCandidates()) EXPECT_TRUE(phone.scenes().hasScene(name)) << name;
}

}  // namespace
