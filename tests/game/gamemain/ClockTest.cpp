/*
 * Drives the game clocks by hand, with frame lengths chosen by the tests instead of real time. The
 * first tests take a TimeCounter and the seconds-to-display conversion on their own. The
 * KeeperTest fixture then builds a TimeKeeper over two counters that the test also holds, so a
 * test can advance time through the keeper and read or drain a counter directly. The turn flag and
 * the restart subject stand in for the rest of the game.
 */
#include "game/clock/TimeCounter.hpp"
#include "game/clock/TimeKeeper.hpp"
#include "game/settings/GameSettings.hpp"
#include "platform/runtime/AppHarness.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

namespace {

using GameMain::GameProcess::TimeManage::TimeCounter;
using GameMain::GameProcess::TimeManage::TimeKeeper;
using Side = DefineValues::PlayerSide;

// Keeps the whole sequence of pushed values, so a repeated or skipped update shows up as well as a
// wrong last value.
struct Shown final : GameMain::UI::IValueUpdate<int> {
    std::vector<int> values;
    void ValueUpdate(int value) override { values.push_back(value); }
};

TEST(TimeCounter, RunsDownToZeroOnceAndFiresItsLimitOnce)
{
    TimeCounter clock(0.3f);
    int limits = 0;
    auto watching = clock.OnComeTimeLimit().subscribe([&](const platform::Unit&) { ++limits; });
    clock.ReduceTime(0.5f);
    EXPECT_EQ(clock.RestTime(), 0.0f);
    EXPECT_TRUE(clock.IsTimeLimit());
    // The limit already fired when 0.3 - 0.5 was held at 0. Neither more reduction nor setting 5
    // and then 0 again may fire it a second time.
    clock.ReduceTime(1.0f);
    clock.SetRestTime(5.0f);
    clock.SetRestTime(0.0f);
    EXPECT_EQ(limits, 1);
    // Initialize brings back the starting 0.3 but does not set the clock running again, so the 0.1
    // taken next has no effect.
    clock.Initialize();
    EXPECT_EQ(clock.RestTime(), 0.3f);
    clock.ReduceTime(0.1f);
    EXPECT_FLOAT_EQ(clock.RestTime(), 0.3f) << "a clock that ran out stays stopped";

    int late = 0;
    TimeCounter copied(10.0f);
    copied.SetRestTime(-1.0f);  // the room's default for a missing value
    auto lateWatch = copied.OnComeTimeLimit().subscribe([&](const platform::Unit&) { ++late; });
    EXPECT_EQ(late, 1) << "a clock already at or below 0 fires at subscription";
}

TEST(TimeKeeper, ViewsShowTheCeilingNeverBelowZero)
{
    // Fractions round up, so 0.4 s left still shows 1 and 0 appears only when the time is gone.
    // NaN and infinity need cases of their own because converting them straight to int is
    // undefined in C++.
    const struct {
        float seconds;
        int shown;
    } cases[] = {{300.0f, 300},
                 {299.01f, 300},
                 {0.4f, 1},
                 {0.0f, 0},
                 {-1.0f, 0},
                 {std::numeric_limits<float>::quiet_NaN(), 0},
                 {std::numeric_limits<float>::infinity(), std::numeric_limits<int>::max()}};
    for (const auto& c : cases) EXPECT_EQ(TimeKeeper::ToViewSeconds(c.seconds), c.shown) << c.seconds;
}

class KeeperTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        phone.run([&] {
            Settings::GameSettings::Create(Settings::GameSettings::GameMode::Single, "", "AI", GridState::Black, {}, -1,
                                           -1);
            keeper = std::make_unique<TimeKeeper>(
                mine, other, GridState::Black, restart.asObservable(), [this] { return myTurn; },
                [] { return nullptr; });
        });
    }
    void Frame(float seconds)
    {
        phone.run([&] { keeper->Update(seconds); });
    }

    platform::AppHarness phone;
    std::shared_ptr<TimeCounter> mine = std::make_shared<TimeCounter>(300.0f);
    std::shared_ptr<TimeCounter> other = std::make_shared<TimeCounter>(300.0f);
    platform::Subject<platform::Unit> restart;
    bool myTurn = true;
    // Declared last, so it is destroyed first, while the counters, the subject and the harness it
    // was built with still exist.
    std::unique_ptr<TimeKeeper> keeper;
};

TEST_F(KeeperTest, OnlyTheClockOfTheSideToMoveRunsAndARestartResetsBoth)
{
    Shown myView, otherView;
    keeper->myTimeUpdate(&myView);
    keeper->otherTimeUpdate(&otherView);
    Frame(1.0f);  // no side yet
    keeper->TargetSwitch(Side::Me);
    Frame(1.5f);
    keeper->TargetSwitch(Side::Other);
    Frame(2.0f);
    keeper->TargetSwitch(Side::None);
    Frame(5.0f);
    EXPECT_FLOAT_EQ(mine->RestTime(), 298.5f);
    EXPECT_FLOAT_EQ(other->RestTime(), 298.0f);
    // 300 - 1.5 = 298.5 shows as 299, and 300 - 2 = 298 shows as 298. The frames run with no side
    // or with None add no entry.
    EXPECT_EQ(myView.values, (std::vector<int>{300, 299}));
    EXPECT_EQ(otherView.values, (std::vector<int>{300, 298}));
    restart.onNext();
    EXPECT_EQ(mine->RestTime(), 300.0f);
    EXPECT_EQ(other->RestTime(), 300.0f);
    EXPECT_THROW(keeper->TargetSwitch(Side::Undefined), std::invalid_argument);
    EXPECT_THROW(keeper->TargetSwitch(static_cast<Side>(7)), std::out_of_range);
}

TEST_F(KeeperTest, TheClockErrorNeedsTenSecondsLostOnTheOpponentsTurn)
{
    keeper->TargetSwitch(Side::Other);
    myTurn = false;
    // 9.9 s lost is still under the limit of 10, and the further 0.1 reaches it.
    mine->ReduceTime(9.9f);  // something ran the user's clock out of turn
    EXPECT_FALSE(keeper->IsThrowTimeError(10.0f));
    mine->ReduceTime(0.1f);
    EXPECT_TRUE(keeper->IsThrowTimeError(10.0f));
    myTurn = true;
    EXPECT_FALSE(keeper->IsThrowTimeError(10.0f)) << "never on the user's own turn";
}

}  // namespace
