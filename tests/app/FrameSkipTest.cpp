// The window paints a frame only when it differs from the last one painted: a still
// screen costs no painting, while every step of an animation still reaches the screen.
#include <gtest/gtest.h>

#include "RenderTestSupport.hpp"

namespace {

using apptest::RenderPhone;

TEST(FrameSkipTest, AStillScreenIsPaintedOnceAndEveryStepOfTheSpinnerIsPainted)
{
    RenderPhone phone("Gallery");
    const int width = phone.canvas.width(), height = phone.canvas.height();
    const auto paint = [&] { return phone.drawer.drawIfChanged(width, height); };
    phone.harness.step(5);
    EXPECT_TRUE(paint());
    int painted = 0;
    for (int frame = 0; frame < 120; ++frame) {
        phone.harness.step();
        painted += paint() ? 1 : 0;
    }
    EXPECT_EQ(painted, 0) << "two seconds of a still screen";

    // Another target size, or a target that lost its pixels (a window uncovered), is painted again.
    EXPECT_TRUE(phone.drawer.drawIfChanged(width / 2, height / 2));
    EXPECT_TRUE(paint());
    EXPECT_FALSE(paint());
    phone.drawer.invalidate();
    EXPECT_TRUE(paint());

    // The spinner's brightest dot moves twelve times a second: each move is painted, the frames between are not.
    ASSERT_TRUE(phone.tapAt(phone.centreOf("Canvas/ShowLoading")));
    painted = 0;
    for (int frame = 0; frame < 60; ++frame) {
        phone.harness.step();
        painted += paint() ? 1 : 0;
        const platform::DrawList now = phone.harness.run([&] { return platform::buildDrawList(phone.context()); });
        EXPECT_TRUE(phone.drawer.lastList() == now) << "frame " << frame << " shows an older state";
    }
    EXPECT_GE(painted, 11);
    EXPECT_LE(painted, 13);
}

}  // namespace
