#pragma once
// Frame time of one phone. Time is kept in integer nanoseconds so a test clock sums
// exactly (24 frames of 1/60 s are exactly 400 ms); the float views are for game
// code. Each frame's unscaled delta is the real time since the previous frame,
// clamped to maximumDeltaTime (1/3 s), so a phone that was paused or stalled
// advances game time by at most that much; the scaled delta is that times the time
// scale. Written only by the frame loop, read on the main thread.
#include <chrono>
#include <cstdint>
#include <memory>

#include "platform/runtime/TimeSource.hpp"

namespace platform {

class Clock {
public:
    explicit Clock(std::shared_ptr<const TimeSource> source);

    // Scaled game time since start, and this frame's scaled delta (seconds).
    double time() const;
    double deltaTime() const;
    std::chrono::nanoseconds timeSinceStart() const { return scaledTime_; }
    std::chrono::nanoseconds frameDelta() const { return scaledDelta_; }

    double unscaledTime() const;
    double unscaledDeltaTime() const;
    std::chrono::nanoseconds unscaledTimeSinceStart() const { return unscaledTime_; }
    std::chrono::nanoseconds unscaledFrameDelta() const { return unscaledDelta_; }

    // Real time since start, read live from the source (a stopwatch).
    double realtimeSinceStartup() const;
    std::chrono::nanoseconds realTimeSinceStart() const;

    double timeScale() const { return timeScale_; }
    void setTimeScale(double scale);  // throws std::invalid_argument below 0 or not finite

    // Frames begun so far; 0 before the first frame.
    std::uint64_t frameCount() const { return frameCount_; }

    // Frames per second the window paces to; <= 0 means the platform default (60).
    int targetFrameRate() const { return targetFrameRate_; }
    void setTargetFrameRate(int fps) { targetFrameRate_ = fps; }
    std::chrono::nanoseconds targetFrameInterval() const;

    std::chrono::nanoseconds maximumDeltaTime() const { return maximumDelta_; }
    void setMaximumDeltaTime(std::chrono::nanoseconds limit);

    const TimeSource& source() const { return *source_; }

    // Called by the frame loop at the start of each frame.
    void beginFrame();

private:
    std::shared_ptr<const TimeSource> source_;
    std::chrono::nanoseconds lastReal_{0};
    std::chrono::nanoseconds scaledTime_{0}, scaledDelta_{0};
    std::chrono::nanoseconds unscaledTime_{0}, unscaledDelta_{0};
    std::chrono::nanoseconds maximumDelta_{std::chrono::nanoseconds(333'333'333)};
    double timeScale_ = 1.0;
    // Scaled time is derived from unscaled time since the last scale change, so it
    // does not drift by rounding each frame.
    std::chrono::nanoseconds scaledAtRebase_{0}, unscaledAtRebase_{0};
    std::uint64_t frameCount_ = 0;
    int targetFrameRate_ = -1;
};

}  // namespace platform
