/*
 * Completes a shared state once under its mutex and wakes the coroutines waiting on it. A
 * SignalAwait enlists with its phone's context when it begins; a completion made where that
 * context is current resumes it directly, while other entries stay listed and find out through
 * ready(). Waking happens with the mutex released, since the resumed coroutine may call back into
 * the same core.
 */
#include "platform/task/TaskCompletionSource.hpp"

#include <algorithm>

namespace platform::detail {

bool CompletionCore::isCompleted() const
{
    std::lock_guard lock(mutex_);
    return done_;
}

bool CompletionCore::completeWithError(std::exception_ptr error, bool canceled)
{
    return complete([&] {
        error_ = std::move(error);
        canceled_ = canceled;
    });
}

void CompletionCore::rethrowOutcome() const
{
    std::lock_guard lock(mutex_);
    if (error_) std::rethrow_exception(error_);
    if (canceled_) throw OperationCanceledException();
}

bool CompletionCore::enlist(SignalAwait& awaiter, AppContext* context)
{
    std::lock_guard lock(mutex_);
    // Tested under the same lock that complete() holds while setting done_, so an awaiter is
    // either listed before completion or told false.
    if (done_) return false;
    waiting_.push_back({&awaiter, context});
    return true;
}

void CompletionCore::delist(SignalAwait& awaiter)
{
    std::lock_guard lock(mutex_);
    std::erase_if(waiting_, [&](const Entry& e) { return e.awaiter == &awaiter; });
}

void CompletionCore::wakeInline()
{
    AppContext* here = AppContext::tryCurrent();
    if (here == nullptr) return;
    // Awaiters of this thread's phone resume now; a resumed one delists itself, so
    // look the list up again after each.
    for (;;) {
        SignalAwait* next = nullptr;
        {
            std::lock_guard lock(mutex_);
            auto it =
                std::find_if(waiting_.begin(), waiting_.end(), [here](const Entry& e) { return e.context == here; });
            if (it == waiting_.end()) return;
            next = it->awaiter;
            waiting_.erase(it);
        }
        // Cleared before wake(), during which the awaiter may be destroyed; its entry is already
        // gone, so it need not delist.
        next->enlisted_ = false;
        next->wake();
    }
}

SignalAwait::~SignalAwait()
{
    // The list holds raw pointers, so an awaiter destroyed while listed has to remove its own.
    if (enlisted_) core_->delist(*this);
}

void SignalAwait::begin(AppContext& context)
{
    enlisted_ = core_->enlist(*this, &context);
}

void SignalAwait::await_resume()
{
    if (enlisted_) {
        core_->delist(*this);
        enlisted_ = false;
    }
    FrameAwaiter::await_resume();
}

}  // namespace platform::detail
