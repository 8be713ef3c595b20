#pragma once
// The frame-timed awaits: co_await nextFrame(ct); co_await delay(400ms, ct);
// co_await waitUntil(predicate, ct). Each resumes on the main thread at the chosen
// point of a frame (after the components' updates, or after their late updates).
// - nextFrame: the next frame's point, never the current frame's.
// - delay: the first frame point where at least `duration` of the chosen time has
//   passed since the call (frame-granular: 400 ms at 60 fps is 24 frames). Scaled
//   game time by default; unscaled or real time on request. A zero delay ends at
//   the next point of its timing.
// - waitUntil: the predicate is checked once per frame point, first at the next one
//   (never inside the call).
// Use toTask() to hand one of them to whenAny/whenAll. A predicate that captures
// something with a destructor must be a named variable (see CoAwaitTemporary.hpp).
#include <chrono>
#include <cstdint>
#include <functional>

#include "platform/task/CoAwaitTemporary.hpp"
#include "platform/task/FrameAwaiter.hpp"

namespace platform {

enum class DelayType { DeltaTime, UnscaledDeltaTime, Realtime };

class NextFrameAwait final : public detail::FrameAwaiter {
public:
    NextFrameAwait(CancellationToken token, FrameTiming timing) : FrameAwaiter(std::move(token), timing) {}

private:
    void begin(AppContext& context) override;
    bool ready() override;
    std::uint64_t frame_ = 0;
};

class DelayAwait final : public detail::FrameAwaiter {
public:
    DelayAwait(std::chrono::nanoseconds duration, CancellationToken token, DelayType type, FrameTiming timing)
        : FrameAwaiter(std::move(token), timing), duration_(duration), type_(type)
    {}

private:
    void begin(AppContext& context) override;
    bool ready() override;
    std::chrono::nanoseconds now() const;
    std::chrono::nanoseconds duration_;
    DelayType type_;
    std::chrono::nanoseconds start_{0};
};

class WaitUntilAwait final : public detail::FrameAwaiter {
public:
    WaitUntilAwait(std::function<bool()> predicate, CancellationToken token, FrameTiming timing, bool expected)
        : FrameAwaiter(std::move(token), timing), predicate_(std::move(predicate)), expected_(expected)
    {}

private:
    void begin(AppContext&) override {}
    bool ready() override { return predicate_() == expected_; }
    std::function<bool()> predicate_;
    bool expected_;
};

inline NextFrameAwait nextFrame(CancellationToken token = {}, FrameTiming timing = FrameTiming::Update)
{
    return NextFrameAwait(std::move(token), timing);
}

inline DelayAwait delay(std::chrono::nanoseconds duration, CancellationToken token = {},
                        DelayType type = DelayType::DeltaTime, FrameTiming timing = FrameTiming::Update)
{
    return DelayAwait(duration, std::move(token), type, timing);
}

template <class F>
WaitUntilAwait waitUntil(F&& predicate, CancellationToken token = {}, FrameTiming timing = FrameTiming::Update)
{
    static_assert(detail::safeInCoAwait<F>, OSTREL_CO_AWAIT_TEMPORARY_MESSAGE);
    return WaitUntilAwait(std::function<bool()>(std::forward<F>(predicate)), std::move(token), timing, true);
}

template <class F>
WaitUntilAwait waitWhile(F&& predicate, CancellationToken token = {}, FrameTiming timing = FrameTiming::Update)
{
    static_assert(detail::safeInCoAwait<F>, OSTREL_CO_AWAIT_TEMPORARY_MESSAGE);
    return WaitUntilAwait(std::function<bool()>(std::forward<F>(predicate)), std::move(token), timing, false);
}

// Wraps an awaitable in a Task (for whenAny / whenAll, or to start it now).
template <class Awaitable>
Task<void> toTask(Awaitable awaitable)
{
    co_await std::move(awaitable);
}

}  // namespace platform
