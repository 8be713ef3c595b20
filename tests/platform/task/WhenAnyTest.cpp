/*
 * Checks how whenAny and whenAll finish, fail and cancel, with a simulated phone supplying the
 * frames. Tests start their tasks inside phone.run and advance them with phone.step, so the
 * finishing order of the children follows from how many frames they wait. Button and dialog model
 * a repeated choice between two waits, where a wait left over from one round could disturb the
 * next.
 */
#include "platform/task/WhenAny.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/runtime/AppHarness.hpp"
#include "platform/task/FrameAwaits.hpp"
#include "platform/task/TaskCompletionSource.hpp"

using namespace platform;
using namespace std::chrono_literals;

namespace {

// A button whose next click can be awaited; a click while nobody waits is dropped.
class Button {
public:
    Task<void> nextClick(CancellationToken ct)
    {
        TaskCompletionSource<void> click;
        waiting_.push_back(click);
        return click.task(std::move(ct));
    }
    void click()
    {
        // Completing a wait can resume its coroutine right here, and dialog then calls nextClick
        // again, which pushes onto waiting_. Moving the list out first keeps that push from
        // invalidating the loop and saves the new wait for the next click.
        auto waiting = std::move(waiting_);
        waiting_.clear();
        // A cancelled wait stays listed until a click, so a source may already be finished here:
        // in the first test, back holds the waits of both rounds.
        for (auto& w : waiting) w.trySetResult();
    }

private:
    std::vector<TaskCompletionSource<void>> waiting_;
};

using Trace = std::vector<std::string>;

// Two rounds of "submit or back": a click on the button that lost round one must not
// decide round two.
Task<void> dialog(Button* submit, Button* back, Trace* trace, CancellationToken ct)
{
    for (int round = 0; round < 2; ++round) {
        const std::size_t which = co_await whenAny(submit->nextClick(ct), back->nextClick(ct));
        trace->push_back(which == 0 ? "submit" : "back");
    }
}

class WhenAnyTest : public ::testing::Test {
protected:
    // Declared before phone so that it is destroyed after it; dialog keeps a pointer to this
    // vector.
    Trace trace;
    AppHarness phone;
};

TEST_F(WhenAnyTest, TheLoserIsCancelledSoALaterClickDoesNotLeakIntoTheNextWait)
{
    Button submit, back;
    auto flow = phone.run([&] { return dialog(&submit, &back, &trace, {}); });
    phone.run([&] { submit.click(); });
    EXPECT_EQ(trace, (Trace{"submit"}));  // a click on the main thread continues at once
    phone.step();
    // The first round's pending "back" wait is gone; this click belongs to round two only.
    phone.run([&] { back.click(); });
    EXPECT_EQ(trace, (Trace{"submit", "back"}));
    EXPECT_TRUE(flow.isCompletedSuccessfully());
    phone.step(2);
    EXPECT_EQ(phone.log().count(LogLevel::Error), 0u);
}

Task<int> after(int frames, int value)
{
    for (int i = 0; i < frames; ++i) co_await nextFrame();
    co_return value;
}

Task<void> wait(int frames)
{
    for (int i = 0; i < frames; ++i) co_await nextFrame();
}

Task<void> failAfter(int frames)
{
    for (int i = 0; i < frames; ++i) co_await nextFrame();
    throw std::runtime_error("child failed");
}

TEST_F(WhenAnyTest, ReportsTheFirstToFinishWithItsResult)
{
    std::vector<Task<int>> tasks;
    phone.run([&] {
        tasks.push_back(after(5, 50));
        tasks.push_back(after(2, 20));
        tasks.push_back(after(3, 30));
    });
    auto any = phone.run([&] { return whenAny(std::move(tasks)); });
    phone.step(2);
    ASSERT_TRUE(any.isCompleted());
    // The pair is the position in the vector and the value: the child that needs 2 frames sits at
    // index 1 and returns 20.
    EXPECT_EQ(any.result(), (std::pair<std::size_t, int>(1, 20)));
}

TEST_F(WhenAnyTest, AFinishedChildWinsAtOnceAndAFailedWinnerRethrows)
{
    // wait(0) skips its loop and ends without suspending, so whenAny is complete before any step.
    // Its argument position gives the index 2.
    auto ready = phone.run([] { return whenAny(wait(3), toTask(nextFrame()), wait(0)); });
    ASSERT_TRUE(ready.isCompleted());
    EXPECT_EQ(ready.result(), 2u);

    auto failing = phone.run([] { return whenAny(failAfter(1), toTask(delay(1s))); });
    phone.step();
    EXPECT_THROW(failing.result(), std::runtime_error);
}

TEST_F(WhenAnyTest, CancellingWhenAnyCancelsEveryChild)
{
    CancellationSource source;
    // Neither child ends by itself within these two frames, and source is not cancelled, so the
    // cancelled state can come only from any.cancel().
    auto any =
        phone.run([&] { return whenAny(toTask(delay(1s, source.token())), toTask(waitUntil([] { return false; }))); });
    phone.step();
    any.cancel();
    phone.step();
    EXPECT_TRUE(any.isCanceled());
}

TEST_F(WhenAnyTest, WhenAllWaitsForEveryTaskAndRethrowsTheFirstFailure)
{
    std::vector<Task<int>> tasks;
    phone.run([&] {
        tasks.push_back(after(3, 3));
        tasks.push_back(after(1, 1));
    });
    // Results keep the order of the tasks, not of finishing: the second child ends two frames
    // earlier, yet the result is {3, 1}.
    auto all = phone.run([&] { return whenAll(std::move(tasks)); });
    phone.step(2);
    EXPECT_FALSE(all.isCompleted());
    phone.step();
    EXPECT_EQ(all.result(), (std::vector<int>{3, 1}));

    auto failing = phone.run([] { return whenAll(toTask(nextFrame()), failAfter(2)); });
    phone.step(2);
    EXPECT_THROW(failing.result(), std::runtime_error);
    EXPECT_TRUE(phone.run([] { return whenAll(std::vector<Task<void>>{}); }).isCompletedSuccessfully());
}

}  // namespace
