/*
 * Checks tweens and sequences by stepping a simulated phone and reading the values they write into
 * a Label. The fixture loads a scene holding that Label, and fade and move build tweens on its
 * alpha and x with the Label as owner. The expected values rest on 60 frames to a second at normal
 * time scale, so 30 steps carry a one-second tween halfway. Callbacks record into locals or trace,
 * which shows both whether they ran and in what order.
 */
#include "platform/tween/Tween.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/runtime/AppHarness.hpp"

using namespace platform;

namespace {

class Label : public Component {
public:
    float alpha = 1.0f;
    float x = 0.0f;
};

class TweenTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The builder must be registered before the scene is loaded, since it is what sets label;
        // the fixture's tween helpers dereference that pointer.
        phone.registerScene("Main", [this](Scene& s) { label = &s.createObject("Label").addComponent<Label>(); });
        phone.loadScene("Main");
    }
    Tween fade(float to, double seconds)
    {
        return tweenTo<float>(
            *label, [this] { return label->alpha; }, [this](const float& v) { label->alpha = v; }, to, seconds);
    }
    Tween move(float to, double seconds)
    {
        return tweenTo<float>(
            *label, [this] { return label->x; }, [this](const float& v) { label->x = v; }, to, seconds);
    }
    // Declared before phone and so destroyed after it, because callbacks of tweens running on the
    // phone append to this vector.
    std::vector<std::string> trace;
    AppHarness phone;
    Label* label = nullptr;
};

// Makes a tween from inside a frame.
class Starter : public Component {
public:
    std::function<void()> start;

protected:
    void onUpdate() override
    {
        // start is emptied before the call, so the function runs in one frame only and may itself
        // set a new start.
        if (auto f = std::exchange(start, nullptr)) f();
    }
};

TEST_F(TweenTest, AnimatesOnScaledFrameTimeFromTheNextFrame)
{
    bool completed = false;
    auto& starter = label->sceneObject().addComponent<Starter>();
    phone.step();
    starter.start = [&] { fade(0.0f, 1.0).onComplete([&] { completed = true; }); };
    phone.step();  // made in this frame: it moves from the next one
    EXPECT_FLOAT_EQ(label->alpha, 1.0f);
    phone.step(30);
    EXPECT_NEAR(label->alpha, 0.5f, 1e-5);
    // At half speed 30 frames add 0.25 s, taking alpha from 0.5 to 0.25. The 15 frames at full
    // speed below supply the last 0.25 s.
    phone.clock().setTimeScale(0.5);
    phone.step(30);
    EXPECT_NEAR(label->alpha, 0.25f, 1e-5);
    phone.clock().setTimeScale(1.0);
    phone.step(15);
    EXPECT_FLOAT_EQ(label->alpha, 0.0f);
    EXPECT_TRUE(completed);
}

TEST_F(TweenTest, EasingCurvesHaveTheirShape)
{
    EXPECT_FLOAT_EQ(evaluateEase(Ease::Linear, 0.25f), 0.25f);
    EXPECT_LT(evaluateEase(Ease::InBack, 0.3f), 0.0f);  // pulls back before it goes
    EXPECT_NEAR(evaluateEase(Ease::InBack, 1.0f), 1.0f, 1e-6);
    // 1 - (1 - 0.5)^3 = 0.875.
    EXPECT_NEAR(evaluateEase(Ease::OutCubic, 0.5f), 0.875f, 1e-6);
    EXPECT_GT(evaluateEase(Ease::OutBack, 0.7f), 1.0f);
    for (Ease e : {Ease::InSine, Ease::OutSine, Ease::InOutSine, Ease::InQuad, Ease::OutQuad, Ease::InOutQuad,
                   Ease::InCubic, Ease::InOutCubic, Ease::InOutBack}) {
        EXPECT_NEAR(evaluateEase(e, 0.0f), 0.0f, 1e-6);
        EXPECT_NEAR(evaluateEase(e, 1.0f), 1.0f, 1e-6);
    }
}

TEST_F(TweenTest, SequencePlacesTweensAndCallbacksInTime)
{
    auto seq = sequenceFor(*label);
    // The move runs from 0.5 to 1.0 s and the inserted fade from 0.7 to 1.1 s, which sets the
    // total length. The insert does not shift the append point: the callback added after it still
    // fires at 1.0 s, before the fade ends.
    seq.appendInterval(0.5)
        .append(move(10.0f, 0.5).setEase(Ease::InBack).onStart([&] { trace.push_back("move starts"); }))
        .insert(0.7, fade(0.0f, 0.4).onComplete([&] { trace.push_back("faded"); }))
        .appendCallback([&] { trace.push_back("part done"); });
    seq.onComplete([&] { trace.push_back("sequence done"); });
    EXPECT_DOUBLE_EQ(seq.duration(), 1.1);
    phone.step(30);
    EXPECT_NEAR(label->x, 0.0f, 1e-6);
    // 39 frames are 0.65 s, or 0.3 of the way through the move, where InBack is below zero.
    phone.step(9);
    EXPECT_LT(label->x, 0.0f);  // InBack overshoots backwards first
    phone.step(21);  // 1.0 s
    EXPECT_FLOAT_EQ(label->x, 10.0f);
    EXPECT_EQ(trace, (std::vector<std::string>{"move starts", "part done"}));
    phone.step(6);
    EXPECT_EQ(trace, (std::vector<std::string>{"move starts", "part done", "faded", "sequence done"}));
    EXPECT_FLOAT_EQ(label->alpha, 0.0f);
}

TEST_F(TweenTest, KilledWithItsOwnerItStopsWhereItIsAndNeverCompletes)
{
    bool completed = false;
    int updates = 0;
    auto tween = fade(0.0f, 1.0).onUpdate([&] { ++updates; }).onComplete([&] { completed = true; });
    phone.step(31);
    const int seen = updates;
    label->sceneObject().destroy();
    // With the 31 frames before, this is well past the 60 the fade needs, so a tween that outlived
    // its owner would have updated and completed by now.
    phone.step(60);
    EXPECT_EQ(updates, seen);
    EXPECT_FALSE(completed);
    EXPECT_FALSE(tween.isActive());
}

TEST_F(TweenTest, KillStopsOrCompletesOnRequest)
{
    bool completed = false;
    auto stopped = fade(0.0f, 1.0).onComplete([&] { completed = true; });
    phone.step(30);
    stopped.kill();
    phone.step(60);
    EXPECT_NEAR(label->alpha, 0.5f, 1e-5);
    EXPECT_FALSE(completed);

    auto finished = move(3.0f, 1.0).onComplete([&] { completed = true; });
    phone.step(2);
    // Only 2 of 60 frames have passed, so x reaches 3 through the kill itself: passing true jumps
    // to the end value and runs onComplete.
    finished.kill(true);
    EXPECT_FLOAT_EQ(label->x, 3.0f);
    EXPECT_TRUE(completed);
    EXPECT_EQ(TweenManager::of(phone.context()).playing(), 0u);
}

}  // namespace
