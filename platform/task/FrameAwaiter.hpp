#pragma once
// Base of every await that suspends on the phone's frame scheduler. It finds the
// phone through the awaiting task, registers itself (no allocation: it lives in the
// coroutine frame), and is polled once per frame at its timing. A poll first checks
// cancellation: the token, a cancel() of the task, or the owner's destruction end the
// await with OperationCanceledException; otherwise the subclass says whether the
// wait is over. An already-cancelled token ends the await at once, without suspending.
#include <coroutine>
#include <exception>
#include <type_traits>

#include "platform/runtime/AppContext.hpp"
#include "platform/runtime/FrameScheduler.hpp"
#include "platform/task/CancellationToken.hpp"
#include "platform/task/Task.hpp"

namespace platform::detail {

class FrameAwaiter : public FrameWaiter {
public:
    FrameAwaiter(CancellationToken token, FrameTiming timing) : token_(std::move(token)), timing_(timing) {}
    FrameAwaiter(FrameAwaiter&& other) noexcept : FrameWaiter(), token_(std::move(other.token_)), timing_(other.timing_)
    {}
    ~FrameAwaiter() override;

    bool await_ready() const noexcept { return token_.isCancellationRequested(); }
    template <class P>
    bool await_suspend(std::coroutine_handle<P> awaiting)
    {
        static_assert(std::is_base_of_v<TaskPromiseBase, P>, "frame awaits can only be used inside a Task");
        return suspend(awaiting.promise(), awaiting);
    }
    // Throws OperationCanceledException when cancelled, or what the wait raised.
    void await_resume();

    bool poll() final;
    void abandon() final { canceled_ = true; }

protected:
    // At suspension: note where the wait starts.
    virtual void begin(AppContext& context) = 0;
    // Polled once per frame: is the wait over?
    virtual bool ready() = 0;

    AppContext* context() const { return context_; }

    // Takes it out of the queue and resumes it now (an event ended the wait).
    void resumeNow();

    TaskPromiseBase* awaiting() const { return awaiting_; }

private:
    bool suspend(TaskPromiseBase& awaiting, std::coroutine_handle<> handle);

    CancellationToken token_;
    FrameTiming timing_;
    TaskPromiseBase* awaiting_ = nullptr;
    AppContext* context_ = nullptr;
    std::exception_ptr error_;
    bool canceled_ = false;
};

}  // namespace platform::detail
