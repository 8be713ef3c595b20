#include "platform/task/Task.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "platform/runtime/AppHarness.hpp"
#include "platform/task/CancellationToken.hpp"
#include "platform/task/FrameAwaits.hpp"

using namespace platform;
using namespace std::chrono_literals;

namespace {

Task<int> countFrames(int* progress, int frames, CancellationToken ct) {
  *progress = 0;
  for (int i = 0; i < frames; ++i) {
    co_await nextFrame(ct);
    ++*progress;
  }
  co_return frames;
}

TEST(TaskTest, StartsEagerlyAndResumesOncePerFrame) {
  AppHarness phone;
  int progress = -1;
  auto task = phone.run([&] { return countFrames(&progress, 3, {}); });
  EXPECT_EQ(progress, 0);
  EXPECT_FALSE(task.isCompleted());
  phone.step(2);
  EXPECT_EQ(progress, 2);
  phone.step();
  ASSERT_TRUE(task.isCompleted());
  EXPECT_EQ(task.result(), 3);
}

}  // namespace
