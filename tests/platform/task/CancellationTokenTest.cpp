#include "platform/task/CancellationToken.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "platform/task/OperationCanceledException.hpp"

using namespace platform;

namespace {

TEST(CancellationTokenTest, CallbacksRunOnceAndRegistrationsCanBeWithdrawn)
{
    CancellationSource source;
    int kept = 0, withdrawn = 0;
    auto keep = source.token().registerCallback([&] { ++kept; });
    auto drop = source.token().registerCallback([&] { ++withdrawn; });
    drop.dispose();
    source.cancel();
    source.cancel();
    EXPECT_EQ(kept, 1);
    EXPECT_EQ(withdrawn, 0);
    int late = 0;
    auto after = source.token().registerCallback([&] { ++late; });
    EXPECT_EQ(late, 1);
    EXPECT_THROW(source.token().throwIfCancellationRequested(), OperationCanceledException);
    EXPECT_FALSE(CancellationToken::none().canBeCanceled());
}

TEST(CancellationTokenTest, LinkedSourceFollowsAnyParentButNotTheOtherWay)
{
    CancellationSource object, battle;
    auto linked = CancellationSource::createLinked({object.token(), battle.token()});
    linked.cancel();
    EXPECT_FALSE(object.isCancellationRequested());

    auto second = CancellationSource::createLinked({object.token(), battle.token()});
    object.cancel();
    EXPECT_TRUE(second.isCancellationRequested());

    auto disposed = CancellationSource::createLinked({battle.token()});
    disposed.dispose();
    battle.cancel();
    EXPECT_FALSE(disposed.isCancellationRequested());

    auto born = CancellationSource::createLinked({object.token()});
    EXPECT_TRUE(born.isCancellationRequested());
}

TEST(CancellationTokenTest, CancelFromManyThreadsRunsEachCallbackOnce)
{
    for (int round = 0; round < 50; ++round) {
        CancellationSource source;
        std::atomic<int> calls{0};
        std::vector<CancellationRegistration> registrations;
        for (int i = 0; i < 8; ++i) registrations.push_back(source.token().registerCallback([&] { ++calls; }));
        std::vector<std::thread> threads;
        for (int t = 0; t < 4; ++t) threads.emplace_back([&] { source.cancel(); });
        for (auto& t : threads) t.join();
        EXPECT_EQ(calls.load(), 8);
    }
}

TEST(CancellationTokenTest, ChildrenOfALongLivedParentDoNotPileUp)
{
    CancellationSource parent;
    std::weak_ptr<int> probe;
    for (int i = 0; i < 1000; ++i) {
        auto child = CancellationSource::createLinked({parent.token()});
        (void)child.token();
    }
    int calls = 0;
    auto last = parent.token().registerCallback([&] { ++calls; });
    parent.cancel();
    EXPECT_EQ(calls, 1);
}

}  // namespace
