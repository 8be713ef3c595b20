/*
 * Suspends a coroutine on its context's frame scheduler, where poll() records a cancellation or
 * error for await_resume() to throw inside the coroutine.
 */
#include "platform/task/FrameAwaiter.hpp"

#include <stdexcept>

namespace platform::detail {

FrameAwaiter::~FrameAwaiter() = default;

bool FrameAwaiter::suspend(TaskPromiseBase& awaiting, std::coroutine_handle<> handle)
{
    awaiting_ = &awaiting;
    context_ = awaiting.context();
    if (context_ == nullptr)
        throw std::logic_error("a frame await needs a phone: run it inside a frame or an AppContext::Scope");
    FrameScheduler& scheduler = context_->scheduler();
    if (scheduler.closed()) {
        canceled_ = true;
        // False means the coroutine continues at once, and await_resume() then throws the
        // cancellation.
        return false;
    }
    // Must precede add(), so the start is noted before a poll can compare against it.
    begin(*context_);
    return scheduler.add(*this, handle, timing_);
}

bool FrameAwaiter::poll()
{
    if ((awaiting_ != nullptr && awaiting_->stopRequested()) || token_.isCancellationRequested()) {
        canceled_ = true;
        return true;
    }
    try {
        return ready();
    } catch (...) {
        error_ = std::current_exception();
        return true;
    }
}

void FrameAwaiter::resumeNow()
{
    if (context_ != nullptr && registered()) context_->scheduler().resumeNow(*this);
}

void FrameAwaiter::await_resume()
{
    if (error_) std::rethrow_exception(error_);
    // Checked again, since a cancel may arrive after the last poll or before any suspension.
    if (canceled_ || token_.isCancellationRequested() || (awaiting_ != nullptr && awaiting_->stopRequested()))
        throw OperationCanceledException();
}

}  // namespace platform::detail
