/*
 * Turns readings of a time source into per-frame unscaled and scaled time, all in integer
 * nanoseconds. beginFrame() updates both together, and the getters return those stored values
 * until the next frame, except the realtime ones, which ask the source directly.
 */
#include "platform/runtime/Clock.hpp"

#include <cmath>
#include <stdexcept>

namespace platform {

namespace {
double seconds(std::chrono::nanoseconds ns)
{
    return static_cast<double>(ns.count()) / 1e9;
}
}  // namespace

Clock::Clock(std::shared_ptr<const TimeSource> source) : source_(std::move(source))
{
    if (!source_) throw std::invalid_argument("Clock needs a time source");
    // Makes the first frame's delta count from construction, not from the source's zero.
    lastReal_ = source_->now();
}

double Clock::time() const
{
    return seconds(scaledTime_);
}
double Clock::deltaTime() const
{
    return seconds(scaledDelta_);
}
double Clock::unscaledTime() const
{
    return seconds(unscaledTime_);
}
double Clock::unscaledDeltaTime() const
{
    return seconds(unscaledDelta_);
}
double Clock::realtimeSinceStartup() const
{
    return seconds(source_->now());
}
std::chrono::nanoseconds Clock::realTimeSinceStart() const
{
    return source_->now();
}

void Clock::setTimeScale(double scale)
{
    if (!std::isfinite(scale) || scale < 0) throw std::invalid_argument("time scale must be finite and >= 0");
    // Scaled time up to here keeps the old scale; the new one applies only to unscaled time added
    // by later frames. A scale of 0 freezes scaled time.
    scaledAtRebase_ = scaledTime_;
    unscaledAtRebase_ = unscaledTime_;
    timeScale_ = scale;
}

std::chrono::nanoseconds Clock::targetFrameInterval() const
{
    const int fps = targetFrameRate_ > 0 ? targetFrameRate_ : 60;
    return std::chrono::nanoseconds(1'000'000'000LL / fps);
}

void Clock::setMaximumDeltaTime(std::chrono::nanoseconds limit)
{
    if (limit.count() <= 0) throw std::invalid_argument("maximum delta time must be positive");
    maximumDelta_ = limit;
}

void Clock::beginFrame()
{
    const auto now = source_->now();
    auto delta = now - lastReal_;
    // Stored before clamping, so time cut off by the limit is dropped and not carried into the
    // next frame.
    lastReal_ = now;
    if (delta.count() < 0) delta = std::chrono::nanoseconds(0);
    if (delta > maximumDelta_) delta = maximumDelta_;
    unscaledDelta_ = delta;
    unscaledTime_ += delta;
    const auto sinceRebase = static_cast<double>((unscaledTime_ - unscaledAtRebase_).count());
    // Rounds the total since the rebase, not each delta. At scale 0.5, two 5 ns frames give totals
    // of 3 and 5 ns, so deltas of 3 and 2; rounding each alone would sum to 6.
    const auto scaled = scaledAtRebase_ + std::chrono::nanoseconds(std::llround(sinceRebase * timeScale_));
    scaledDelta_ = scaled - scaledTime_;
    scaledTime_ = scaled;
    ++frameCount_;
}

}  // namespace platform
