#pragma once
// A phone for tests: an AppContext on a manual clock that moves only when a frame is
// stepped or the test advances it. Each step advances real time by one frame
// interval (1/60 s unless set), distributed so that N frames add up to exactly
// N/60 s, then runs the frame. Two harnesses in one test are two phones.
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>

#include "platform/runtime/AppContext.hpp"

namespace platform {

class AppHarness {
public:
    explicit AppHarness(std::string name = "phone");

    AppContext& context() { return *context_; }
    SceneManager& scenes() { return context_->scenes(); }
    Log& log() { return context_->log(); }
    Clock& clock() { return context_->clock(); }
    ManualTimeSource& timeSource() { return *time_; }

    int registerScene(std::string name, SceneBuilder builder);
    // Plain load, then one frame so the scene's objects exist.
    void loadScene(std::string_view name);

    void step(int frames = 1);
    // Steps until condition() holds (checked before each frame); false if it did not
    // within maxFrames.
    bool stepUntil(const std::function<bool()>& condition, int maxFrames = 100000);
    // Steps frames until at least `duration` of real time has passed.
    void runFor(std::chrono::nanoseconds duration);
    // Moves real time without running a frame.
    void advance(std::chrono::nanoseconds duration) { time_->advance(duration); }

    // Frames per second of step(); default 60.
    void setFrameRate(int fps);
    int frameRate() const { return fps_; }

    // Runs f with this phone current.
    template <class F>
    decltype(auto) run(F&& f)
    {
        AppContext::Scope scope(*context_);
        return std::forward<F>(f)();
    }

private:
    std::shared_ptr<ManualTimeSource> time_;
    std::unique_ptr<AppContext> context_;
    int fps_ = 60;
    long long framesAtRate_ = 0;
};

}  // namespace platform
