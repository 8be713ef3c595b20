#include "platform/task/RunOnThreadPool.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>

#include "platform/runtime/AppHarness.hpp"

using namespace platform;
using namespace std::chrono_literals;

namespace {

struct Outcome {
    int value = 0;
    std::thread::id resumedOn;
    AppContext* phone = nullptr;
};

using Gate = std::shared_ptr<std::atomic<bool>>;  // shared: the job may outlive the test

Task<void> search(Outcome* out, Gate release, CancellationToken ct)
{
    const auto job = [release] {
        while (!release->load()) std::this_thread::yield();
        return 64;
    };
    out->value = co_await runOnThreadPool(job, ct);
    out->resumedOn = std::this_thread::get_id();
    out->phone = AppContext::tryCurrent();
}

TEST(ThreadPoolTest, ResultResumesOnTheOwningPhonesMainThread)
{
    AppHarness alice("alice"), bob("bob");
    Gate release = std::make_shared<std::atomic<bool>>(false);
    Outcome a, b;
    auto ta = alice.run([&] { return search(&a, release, {}); });
    auto tb = bob.run([&] { return search(&b, release, {}); });
    alice.step();
    bob.step();
    EXPECT_FALSE(ta.isCompleted());
    *release = true;
    ASSERT_TRUE(alice.stepUntil([&] { return ta.isCompleted(); }, 100000));
    ASSERT_TRUE(bob.stepUntil([&] { return tb.isCompleted(); }, 100000));
    EXPECT_EQ(a.value, 64);
    EXPECT_EQ(a.resumedOn, std::this_thread::get_id());
    EXPECT_EQ(a.phone, &alice.context());
    EXPECT_EQ(b.phone, &bob.context());
}

TEST(ThreadPoolTest, CancellationEndsTheAwaitAndTheLateResultIsDropped)
{
    AppHarness phone;
    Gate release = std::make_shared<std::atomic<bool>>(false);
    Outcome out;
    CancellationSource source;
    auto task = phone.run([&] { return search(&out, release, source.token()); });
    source.cancel();
    phone.step();
    EXPECT_TRUE(task.isCanceled());
    *release = true;
    phone.step(3);
    EXPECT_EQ(out.value, 0);
}

Task<int> throwing()
{
    co_return co_await runOnThreadPool([]() -> int { throw std::runtime_error("search failed"); });
}

TEST(ThreadPoolTest, AnExceptionOfTheJobReachesTheAwait)
{
    AppHarness phone;
    auto task = phone.run([] { return throwing(); });
    ASSERT_TRUE(phone.stepUntil([&] { return task.isCompleted(); }, 100000));
    EXPECT_THROW(task.result(), std::runtime_error);
}

Task<std::string> awaitSource(TaskCompletionSource<std::string> source)
{
    co_return co_await source.wait();
}

TEST(ThreadPoolTest, CompletionSourceSetFromAnotherThreadResumesAtTheNextUpdate)
{
    AppHarness phone;
    TaskCompletionSource<std::string> source;
    auto task = phone.run([&] { return awaitSource(source); });
    std::thread worker([source]() mutable { source.trySetResult("reply"); });
    worker.join();
    EXPECT_FALSE(task.isCompleted());
    EXPECT_FALSE(source.trySetResult("second"));
    phone.step();
    EXPECT_EQ(task.result(), "reply");
}

TEST(ThreadPoolTest, ManyWorkersCompletingAtOnce)
{
    AppHarness phone;
    std::vector<Task<int>> tasks;
    phone.run([&] {
        for (int i = 0; i < 64; ++i) tasks.push_back(runOnThreadPool([i] { return i * i; }));
    });
    ASSERT_TRUE(phone.stepUntil(
        [&] {
            for (auto& t : tasks)
                if (!t.isCompleted()) return false;
            return true;
        },
        100000));
    for (int i = 0; i < 64; ++i) EXPECT_EQ(tasks[static_cast<std::size_t>(i)].result(), i * i);
}

}  // namespace
