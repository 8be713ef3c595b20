/*
 * Checks the per-app context through AppHarness, a phone whose frames advance when a test calls
 * step(). Slots, clock, log and dispatcher belong to one phone, so two harnesses can live side by
 * side in a process. Posted work waits until its own phone steps, and AppContext::current() names
 * that phone while the work runs. A step is a sixtieth of a second, which lets the tests predict
 * clock times without sleeping.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/runtime/AppHarness.hpp"

using namespace platform;
using namespace std::chrono_literals;

namespace {

struct Settings {
    std::string mode = "none";
};

TEST(AppContextTest, TwoPhonesKeepTheirOwnSlotsAndCurrent)
{
    AppHarness alice("alice");
    AppHarness bob("bob");
    alice.context().slot<Settings>().mode = "Multi";
    EXPECT_EQ(bob.context().slot<Settings>().mode, "none");
    // Unlike slot(), which hands bob a default Settings on first use, find() reports an absent
    // slot as null.
    EXPECT_EQ(alice.context().slots().find<int>(), nullptr);

    std::vector<std::string> seen;
    auto note = [&] {
        // Looks the context up when it runs instead of capturing one, so the same callable gives a
        // different line depending on whose step drains it.
        seen.push_back(AppContext::current().name() + ":" + AppContext::current().slot<Settings>().mode);
    };
    alice.context().dispatcher().post(note);
    bob.context().dispatcher().post(note);
    alice.step();
    bob.step();
    EXPECT_EQ(seen, (std::vector<std::string>{"alice:Multi", "bob:none"}));
    EXPECT_EQ(AppContext::tryCurrent(), nullptr);
    EXPECT_THROW(AppContext::current(), std::logic_error);
}

TEST(AppContextTest, SlotsAreReplacedAndDestroyedNewestFirst)
{
    std::vector<std::string> order;
    struct Noisy {
        std::vector<std::string>* order;
        std::string name;
        ~Noisy() { order->push_back(name); }
    };
    struct First : Noisy {};
    struct Second : Noisy {};
    {
        AppHarness phone;
        phone.context().slots().emplace<First>(First{{&order, "first"}});
        phone.context().slots().emplace<Second>(Second{{&order, "second"}});
        order.clear();  // the temporaries
        // The old First dies inside emplace and the temporary at the end of the statement, which
        // gives "first", then "first again". Replacing a slot also makes it the newest, so at
        // teardown it goes before "second".
        phone.context().slots().emplace<First>(First{{&order, "first again"}});
        EXPECT_EQ(order, (std::vector<std::string>{"first", "first again"}));
        order.clear();
    }
    EXPECT_EQ(order, (std::vector<std::string>{"first again", "second"}));
}

TEST(AppContextTest, ClockAdvancesExactlyAndScalesGameTimeOnly)
{
    AppHarness phone;
    phone.step(24);
    EXPECT_EQ(phone.clock().timeSinceStart(), 400ms);
    EXPECT_EQ(phone.clock().frameCount(), 24u);
    phone.step(36);
    EXPECT_EQ(phone.clock().timeSinceStart(), 1s);

    phone.clock().setTimeScale(0.5);
    // These 60 frames are 1 s of real time but 0.5 s of game time: 1 s + 0.5 s = 1500 ms scaled,
    // against 2 s unscaled.
    phone.step(60);
    EXPECT_EQ(phone.clock().timeSinceStart(), 1500ms);
    EXPECT_EQ(phone.clock().unscaledTimeSinceStart(), 2s);
    EXPECT_THROW(phone.clock().setTimeScale(-1), std::invalid_argument);

    // A long stall advances frame time by at most a third of a second; real time by all of it.
    phone.clock().setTimeScale(1.0);
    phone.advance(5s);
    phone.step();
    EXPECT_NEAR(phone.clock().deltaTime(), 1.0 / 3.0, 1e-6);
    EXPECT_NEAR(phone.clock().realtimeSinceStartup(), 7.0 + 1.0 / 60.0, 1e-6);
}

TEST(AppContextTest, DispatcherTakesWorkFromManyThreads)
{
    AppHarness phone;
    std::atomic<int> posted{0};
    // Needs no atomic: the threads merely post the increment, which runs on this thread inside
    // step().
    int ran = 0;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&, dispatcher = phone.context().dispatcherHandle()] {
            for (int i = 0; i < 250; ++i) {
                dispatcher->post([&] { ++ran; });
                // Counted after the post, so a total of 1000 means everything is queued. Some of
                // it may still be waiting, hence the last step after the join.
                ++posted;
            }
        });
    while (posted.load() < 1000) phone.step();
    for (auto& t : threads) t.join();
    phone.step();
    EXPECT_EQ(ran, 1000);
}

TEST(AppContextTest, WorkPostedWhileDrainingRunsNextFrameAndErrorsAreLogged)
{
    AppHarness phone;
    std::vector<std::uint64_t> frames;
    Dispatcher& dispatcher = phone.context().dispatcher();
    dispatcher.post([&] {
        frames.push_back(phone.clock().frameCount());
        // The outer callback sees frame 1 and this one frame 2. The throw that follows does not
        // take back a post already made.
        dispatcher.post([&] { frames.push_back(phone.clock().frameCount()); });
        throw std::runtime_error("posted failure");
    });
    phone.step(2);
    EXPECT_EQ(frames, (std::vector<std::uint64_t>{1, 2}));
    EXPECT_TRUE(phone.log().contains(LogLevel::Error, "posted failure"));
}

TEST(AppContextTest, PostsToAGonePhoneAreRefused)
{
    std::shared_ptr<Dispatcher> handle;
    {
        AppHarness phone;
        // The shared handle keeps the dispatcher object alive after the phone is gone, so a late
        // post can be answered with false.
        handle = phone.context().dispatcherHandle();
        EXPECT_TRUE(handle->post([] {}));
    }
    EXPECT_FALSE(handle->post([] {}));
}

TEST(AppContextTest, AppFactsAreRecorded)
{
    AppHarness phone;
    phone.context().app().openUrl("market://details?id=org.ostrel.reversi");
    EXPECT_EQ(phone.context().app().openedUrls().size(), 1u);
    EXPECT_TRUE(phone.log().contains("OpenURL: market://details?id=org.ostrel.reversi"));
    EXPECT_THROW(phone.context().app().setScreenSize(0, 1920), std::invalid_argument);
}

}  // namespace
