// Scene changes in the background, the vibration call, the camera fit and the
// newest-wins executer.
#include <gtest/gtest.h>
#include "foundation/SceneNames.hpp"

#include <chrono>
#include <optional>

#include "foundation/DeviceVibration.hpp"
#include "foundation/FitAspectCamera.hpp"
#include "foundation/SceneChanger.hpp"
#include "platform/runtime/AppHarness.hpp"
#include "platform/runtime/Ref.hpp"
#include "platform/runtime/Scene.hpp"
#include "platform/services/PhoneServices.hpp"
#include "platform/task/CancellationToken.hpp"

namespace {

using namespace std::chrono_literals;
using platform::Scene;

// Each test starts in the Matching scene, because the constructor registers both scenes and loads
// that one. The action given to the changer runs frames later and writes its findings into the
// fixture's members, so a test first steps the harness and then reads them.
class SceneChangerTest : public ::testing::Test {
protected:
    SceneChangerTest()
    {
        phone.registerScene(SceneNames::Matching, [](Scene& scene) { scene.createObject("MatchingView"); });
        phone.registerScene(SceneNames::GameMain, [](Scene& scene) { scene.createObject("Hud"); });
        phone.loadScene(SceneNames::Matching);
    }

    // Starts the change as callers do, without awaiting it.
    void change(float waitSecond, platform::CancellationToken token = {})
    {
        // The start time is taken before the call, so loadedAt covers the whole delay a caller
        // sees, loading and waiting together.
        start = phone.clock().time();
        phone.run([&] {
            Utility::SceneChanger::InvokeActionOnloadScene(
                SceneNames::GameMain, waitSecond,
                [this](const platform::SceneRef& scene) {
                    // loadedAt stays empty until the action runs, so has_value() also tells a test
                    // whether the action ran at all.
                    loadedAt = phone.clock().time() - start;
                    sawNew = scene->rootObjects().size() == 1 && scene->rootObjects().front()->name() == "Hud";
                    // The old scene is looked up inside the action, because a check made after
                    // further frames could no longer tell whether both scenes had been there
                    // together.
                    sawOld = phone.scenes().getSceneByName(SceneNames::Matching).isValid();
                },
                token)
                .forget();
        });
    }

    platform::AppHarness phone;
    double start = 0;
    std::optional<double> loadedAt;
    bool sawNew = false;
    bool sawOld = false;
};

TEST_F(SceneChangerTest, TheWaitIsTheLeastTimeBetweenTheCallAndTheChange)
{
    // The expected time is the larger of load time and wait. A 30 ms load with a 0.1 s wait gives
    // 0.1 s, while a 250 ms load with the same wait gives 0.25 s, not 0.35 s.
    const struct {
        std::chrono::milliseconds load;
        float waitSecond;
        double lowest;
    } cases[] = {
        {30ms, 0.1f, 0.1},  // the rest of the 100 ms is waited
        {250ms, 0.1f, 0.25},  // ready later than that: no further delay
        {0ms, 0.0f, 0.0},  // activated as soon as the load is ready
    };
    for (const auto& c : cases) {
        // The previous round ended in GameMain, so Matching is loaded again to give the next
        // change an old scene to leave.
        phone.loadScene(SceneNames::Matching);
        phone.scenes().setLoadDuration("GameMain", c.load);
        // Without this reset the value of the previous round would satisfy stepUntil at once.
        loadedAt.reset();
        change(c.waitSecond);
        ASSERT_TRUE(phone.stepUntil([&] { return loadedAt.has_value(); }, 600));
        // The 1e-9 absorbs rounding from subtracting two clock readings. The upper bound allows
        // three frames of 1/60 s, so the 250 ms case must land between 0.25 and 0.30 s.
        EXPECT_GE(*loadedAt + 1e-9, c.lowest) << c.load.count();
        EXPECT_LT(*loadedAt, c.lowest + 3.0 / 60) << c.load.count();
        EXPECT_TRUE(sawNew);
        EXPECT_TRUE(sawOld);  // the old scene goes only after the action
        phone.step(2);
        EXPECT_FALSE(phone.scenes().getSceneByName(SceneNames::Matching).isValid());
        EXPECT_EQ(phone.scenes().activeScene().name(), "GameMain");
    }
}

TEST_F(SceneChangerTest, ACancelledChangeLeavesTheOldSceneAndRunsNoAction)
{
    phone.scenes().setLoadDuration("GameMain", 30ms);
    platform::CancellationSource source;
    change(1.0f, source.token());
    // At 60 frames a second, ten frames are about 0.17 s: the 30 ms load has had its time but the
    // 1 s wait is still running, so the cancellation falls into the wait. The 90 frames after it
    // pass the point where the change would have happened.
    phone.step(10);
    source.cancel();
    phone.step(90);
    EXPECT_FALSE(loadedAt.has_value());
    EXPECT_EQ(phone.scenes().activeScene().name(), "Matching");
    EXPECT_FALSE(phone.log().contains(platform::LogLevel::Error, "canceled"));  // a cancellation is not an error
}

TEST_F(SceneChangerTest, AChangeOnAConditionPreparesFirstAndWaitsForIt)
{
    // The lambdas hold references to these locals, so the change has to finish before the test
    // returns. The last steps below see to that.
    bool everyoneLoaded = false;
    int prepared = 0, loaded = 0;
    phone.run([&] {
        Utility::SceneChanger::LoadSceneWithFinishCondition(
            "GameMain", [&] { return everyoneLoaded; }, [&] { ++prepared; }, [&] { ++loaded; })
            .forget();
    });
    // Thirty frames with a false condition show that the preparation runs once and is not repeated
    // on each frame, and that the scene stays unchanged meanwhile.
    phone.step(30);
    EXPECT_EQ(prepared, 1);
    EXPECT_EQ(loaded, 0);
    EXPECT_EQ(phone.scenes().activeScene().name(), "Matching");
    everyoneLoaded = true;
    phone.step(3);
    EXPECT_EQ(loaded, 1);
    EXPECT_EQ(phone.scenes().activeScene().name(), "GameMain");
    EXPECT_FALSE(phone.scenes().getSceneByName(SceneNames::Matching).isValid());
}

TEST(DeviceTest, AShortVibrationIsTwoHundredMilliseconds)
{
    platform::AppHarness phone;
    phone.run([] { Utility::VibrateCall::ShortVibrate(); });
    // The whole list is compared, so a second request would fail the test just as a wrong duration
    // would.
    EXPECT_EQ(platform::PhoneServices::of(phone.context()).vibratorStandIn().requests(),
              std::vector<std::int64_t>{200});
}

// The expected factor is 9/16 divided by the screen's width over height. For 1440x1920 that is
// 0.5625 / 0.75 = 0.75, so a size of 8 becomes 6; for the narrower 720x1600 it is 0.5625 / 0.45 =
// 1.25, which gives 10.
TEST(DeviceTest, TheCameraKeepsTheWidthOfTheNineBySixteenLayout)
{
    const struct {
        int w, h;
        float factor;
    } cases[] = {{1080, 1920, 1.0f}, {1440, 1920, 0.75f}, {720, 1600, 1.25f}};
    for (const auto& c : cases) {
        platform::AppHarness phone;
        // Screen and starting size are set before the scene is loaded, so the component finds them
        // in place when it is created. Each case has its own harness, so no fitted size carries
        // over to the next.
        phone.context().app().setScreenSize(c.w, c.h);
        phone.context().app().setOrthographicSize(8.0f);
        phone.registerScene(
            "Camera", [](Scene& scene) { scene.createObject("Main Camera").addComponent<Utility::FitAspectCamera>(); });
        phone.loadScene("Camera");
        EXPECT_FLOAT_EQ(phone.context().app().orthographicSize(), 8.0f * c.factor) << c.w << "x" << c.h;
        auto* camera = phone.scenes().findObjectOfType<Utility::FitAspectCamera>();
        ASSERT_NE(camera, nullptr);
        EXPECT_TRUE(camera->IsFit());
    }
}

}  // namespace
