/*
 * Runs runRealtime against the real clock, once until the app quits itself and once until a
 * caller's condition turns false. Lower bounds alone are checked for elapsed time, since a busy
 * machine may take longer.
 */
#include "platform/runtime/RealtimeLoop.hpp"

#include <gtest/gtest.h>

#include <chrono>

using namespace platform;
using namespace std::chrono_literals;

namespace {

// Quits the app from its third update.
class Quitter : public Component {
public:
    int updates = 0;

protected:
    void onUpdate() override
    {
        if (++updates == 3) context().quit();
    }
};

TEST(RealtimeLoopTest, PacesFramesToTheTargetRateUntilTheAppQuits)
{
    AppContext phone;
    phone.clock().setTargetFrameRate(200);
    phone.scenes().registerScene("Main", [](Scene& s) { s.createObject("Q").addComponent<Quitter>(); });
    phone.scenes().loadScene("Main");
    const auto start = std::chrono::steady_clock::now();
    runRealtime(phone);
    const auto took = std::chrono::steady_clock::now() - start;
    EXPECT_FALSE(phone.running());
    EXPECT_EQ(phone.clock().frameCount(), 4u);  // the load frame, then three updates
    // At 200 frames per second a frame lasts 5 ms, and four frames have three gaps between them: 3
    // x 5 = 15 ms.
    EXPECT_GE(took, 15ms);
    EXPECT_GT(phone.clock().realtimeSinceStartup(), 0.015);
}

TEST(RealtimeLoopTest, StopsWhenAskedBeforeAFrame)
{
    AppContext phone;
    phone.clock().setTargetFrameRate(500);
    // The condition is asked before a frame and can use AppContext::current(). It holds at counts
    // 0 and 1 and fails at 2, so two frames run and the app itself is still running.
    runRealtime(phone, [&] { return AppContext::current().clock().frameCount() < 2; });
    EXPECT_EQ(phone.clock().frameCount(), 2u);
    EXPECT_TRUE(phone.running());
}

}  // namespace
