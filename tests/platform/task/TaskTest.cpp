#include "platform/task/Task.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/runtime/AppHarness.hpp"
#include "platform/task/CancellationToken.hpp"
#include "platform/task/FrameAwaits.hpp"

using namespace platform;
using namespace std::chrono_literals;

namespace {

using Trace = std::vector<std::string>;

Task<int> frames(Trace* trace, int count, CancellationToken ct)
{
    trace->push_back("begin");
    for (int i = 0; i < count; ++i) co_await nextFrame(ct);
    trace->push_back("end");
    co_return count;
}

Task<int> addOne(Task<int> inner)
{
    co_return co_await std::move(inner) + 1;
}

Task<void> fail(std::string message)
{
    co_await nextFrame();
    throw std::runtime_error(message);
}

Task<void> immediate(Trace* trace)
{
    trace->push_back("immediate");
    co_return;
}

Task<void> awaitsTwice(Trace* trace)
{
    co_await immediate(trace);
    trace->push_back("after first");
    co_await immediate(trace);
    trace->push_back("after second");
}

class TaskTest : public ::testing::Test {
protected:
    Trace trace;
    AppHarness phone;
};

TEST_F(TaskTest, StartsEagerlyAndRunsToItsFirstRealSuspension)
{
    auto task = phone.run([&] { return frames(&trace, 2, {}); });
    EXPECT_EQ(trace, (Trace{"begin"}));
    phone.step();
    EXPECT_FALSE(task.isCompleted());
    phone.step();
    ASSERT_TRUE(task.isCompletedSuccessfully());
    EXPECT_EQ(task.result(), 2);
}

TEST_F(TaskTest, AwaitingAFinishedTaskContinuesAtOnce)
{
    auto task = phone.run([&] { return awaitsTwice(&trace); });
    EXPECT_TRUE(task.isCompleted());
    EXPECT_EQ(trace, (Trace{"immediate", "after first", "immediate", "after second"}));
    EXPECT_EQ(phone.run([] { return addOne(fromResult(41)); }).result(), 42);
}

TEST_F(TaskTest, ResultOfAnUnfinishedTaskIsAProgrammingError)
{
    auto task = phone.run([&] { return frames(&trace, 1, {}); });
    EXPECT_THROW(task.result(), std::logic_error);
    phone.step();
    EXPECT_EQ(task.result(), 1);
}

Task<void> delayed(std::chrono::nanoseconds d, DelayType type, std::uint64_t* doneAt)
{
    co_await delay(d, {}, type);
    *doneAt = AppContext::current().clock().frameCount();
}

TEST_F(TaskTest, DelaysAreFrameGranularOnTheChosenClock)
{
    struct Case {
        std::chrono::nanoseconds duration;
        DelayType type;
        double timeScale;
        std::uint64_t frame;
    };
    const Case cases[] = {
        {400ms, DelayType::DeltaTime, 1.0, 24},  // 24 frames of 1/60 s are exactly 400 ms
        {401ms, DelayType::DeltaTime, 1.0, 25}, {0ms, DelayType::DeltaTime, 1.0, 1},  // never inside the call
        {400ms, DelayType::DeltaTime, 0.5, 48}, {400ms, DelayType::UnscaledDeltaTime, 0.5, 24},
        {400ms, DelayType::Realtime, 0.0, 24},
    };
    for (const auto& c : cases) {
        AppHarness fresh;
        fresh.clock().setTimeScale(c.timeScale);
        std::uint64_t doneAt = 0;
        auto task = fresh.run([&] { return delayed(c.duration, c.type, &doneAt); });
        fresh.stepUntil([&] { return task.isCompleted(); }, 200);
        EXPECT_EQ(doneAt, c.frame) << c.duration.count() << "ns scale " << c.timeScale;
    }
}

Task<void> waitForFlag(const bool* flag, Trace* trace)
{
    co_await waitUntil([flag, trace] {
        trace->push_back("check");
        return *flag;
    });
    trace->push_back("done");
}

TEST_F(TaskTest, WaitUntilChecksOncePerFrameAndNeverInsideTheCall)
{
    bool flag = true;
    auto task = phone.run([&] { return waitForFlag(&flag, &trace); });
    EXPECT_TRUE(trace.empty());
    flag = false;
    phone.step(2);
    EXPECT_EQ(trace, (Trace{"check", "check"}));
    flag = true;
    phone.step();
    EXPECT_EQ(trace, (Trace{"check", "check", "check", "done"}));
    EXPECT_TRUE(task.isCompleted());
}

Task<void> atTiming(FrameTiming timing, std::string name, Trace* trace)
{
    co_await nextFrame({}, timing);
    trace->push_back(name);
}

// Records its late update, to place the awaits in the frame.
class LateMarker : public Component {
public:
    explicit LateMarker(Trace& trace) : trace_(&trace) {}

protected:
    void onUpdate() override { trace_->push_back("update"); }
    void onLateUpdate() override { trace_->push_back("late update"); }

private:
    Trace* trace_;
};

TEST_F(TaskTest, AwaitsResumeAfterUpdatesOrAfterLateUpdates)
{
    phone.registerScene("Main", [this](Scene& s) { s.createObject("Marker").addComponent<LateMarker>(trace); });
    phone.loadScene("Main");
    phone.step();
    trace.clear();
    auto late = phone.run([&] { return atTiming(FrameTiming::LateUpdate, "late await", &trace); });
    auto early = phone.run([&] { return atTiming(FrameTiming::Update, "update await", &trace); });
    phone.step();
    EXPECT_EQ(trace, (Trace{"update", "update await", "late update", "late await"}));
}

TEST_F(TaskTest, CancellingEndsTheAwaitAtTheNextFrameWithACancellation)
{
    CancellationSource source;
    auto task = phone.run([&] { return frames(&trace, 100, source.token()); });
    phone.step(3);
    source.cancel();
    EXPECT_FALSE(task.isCompleted());  // never inline inside cancel()
    phone.step();
    EXPECT_TRUE(task.isCanceled());
    EXPECT_THROW(task.result(), OperationCanceledException);
    EXPECT_EQ(trace, (Trace{"begin"}));
}

TEST_F(TaskTest, AnAlreadyCancelledTokenEndsTheAwaitWithoutSuspending)
{
    auto task = phone.run([&] { return frames(&trace, 5, CancellationToken::canceled()); });
    EXPECT_TRUE(task.isCanceled());
}

TEST_F(TaskTest, CancelOfATaskReachesTheTaskItAwaits)
{
    auto outer = phone.run([&] { return addOne(frames(&trace, 100, {})); });
    phone.step();
    outer.cancel();
    phone.step();
    EXPECT_TRUE(outer.isCanceled());
}

TEST_F(TaskTest, AForgottenTaskThatFailsIsLoggedAndTheLoopGoesOn)
{
    phone.run([] { fail("lost in the background").forget(); });
    CancellationSource source;
    phone.run([&] { frames(&trace, 10, source.token()).forget(); });
    source.cancel();
    phone.step(3);
    auto errors = phone.log().lines(LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("lost in the background"), std::string::npos);
    EXPECT_EQ(phone.clock().frameCount(), 3u);
}

TEST_F(TaskTest, DroppingAnUnfinishedTaskLetsItRunOn)
{
    {
        auto task = phone.run([&] { return frames(&trace, 2, {}); });
    }
    phone.step(2);
    EXPECT_EQ(trace, (Trace{"begin", "end"}));
}

TEST_F(TaskTest, AFinishedFailureNobodyReadIsLoggedWhenDropped)
{
    {
        auto task = phone.run([] { return fail("unread"); });
        phone.step();
        EXPECT_TRUE(task.isFaulted());
    }
    EXPECT_TRUE(phone.log().contains(LogLevel::Error, "unread"));
}

TEST_F(TaskTest, AFrameAwaitOutsideAnyPhoneFailsInsteadOfHanging)
{
    auto task = frames(&trace, 1, {});
    ASSERT_TRUE(task.isFaulted());
    EXPECT_THROW(task.result(), std::logic_error);
}

TEST_F(TaskTest, APhoneGoingAwayEndsItsPendingAwaitsWithACancellation)
{
    auto gone = std::make_unique<AppHarness>();
    auto task = gone->run([&] { return frames(&trace, 100, {}); });
    gone->step();
    gone.reset();
    EXPECT_TRUE(task.isCanceled());
}

}  // namespace
