/*
 * Drives an AppContext frame by frame on a manual clock for tests. step() moves the shared time
 * source first and then runs the frame; loadScene(), stepUntil() and runFor() all advance through
 * it.
 */
#include "platform/runtime/AppHarness.hpp"

#include <stdexcept>

namespace platform {

// time_ is declared before context_, so it already exists when the context takes its share of it.
AppHarness::AppHarness(std::string name)
    : time_(std::make_shared<ManualTimeSource>()),
      context_(std::make_unique<AppContext>(AppContextOptions{std::move(name), time_}))
{}

int AppHarness::registerScene(std::string name, SceneBuilder builder)
{
    return scenes().registerScene(std::move(name), std::move(builder));
}

void AppHarness::loadScene(std::string_view name)
{
    scenes().loadScene(name);
    step();
}

void AppHarness::setFrameRate(int fps)
{
    if (fps <= 0) throw std::invalid_argument("frame rate must be positive");
    fps_ = fps;
    // Restarts the frame count, so times at the new rate are measured from this change.
    framesAtRate_ = 0;
}

void AppHarness::step(int frames)
{
    constexpr long long kSecond = 1'000'000'000LL;
    for (int i = 0; i < frames; ++i) {
        // Frame k ends at k/fps s exactly (rounded down), so the steps sum without drift.
        const long long before = framesAtRate_ * kSecond / fps_;
        ++framesAtRate_;
        // At 60 fps the end times are 16,666,666, 33,333,333 and 50,000,000 ns, giving steps of
        // 16,666,666, 16,666,667 and 16,666,667 ns.
        const long long after = framesAtRate_ * kSecond / fps_;
        time_->advance(std::chrono::nanoseconds(after - before));
        context_->step();
    }
}

bool AppHarness::stepUntil(const std::function<bool()>& condition, int maxFrames)
{
    for (int i = 0; i < maxFrames; ++i) {
        if (run(condition)) return true;
        step();
    }
    // The last step may have met the condition, so it is tested once more; with maxFrames 0 this
    // is the only test.
    return run(condition);
}

void AppHarness::runFor(std::chrono::nanoseconds duration)
{
    // The end is fixed up front and whole frames run until it is reached: 20 ms at 60 fps takes
    // two frames, about 33.3 ms.
    const auto until = time_->now() + duration;
    while (time_->now() < until) step();
}

}  // namespace platform
