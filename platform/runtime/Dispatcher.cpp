/*
 * A mutex-guarded work queue that is emptied in batches: posting and closing touch it only under
 * the lock, while the work itself runs outside it.
 */
#include "platform/runtime/Dispatcher.hpp"

#include <utility>

namespace platform {

bool Dispatcher::post(Work work)
{
    if (!work) return false;
    std::lock_guard lock(mutex_);
    if (closed_) return false;
    queue_.push_back(std::move(work));
    return true;
}

std::size_t Dispatcher::drain(const std::function<void(std::exception_ptr)>& onError)
{
    std::deque<Work> batch;
    {
        std::lock_guard lock(mutex_);
        // Taking the whole queue lets work call post() without deadlock; what it posts lands in
        // the emptied queue.
        batch.swap(queue_);
    }
    std::exception_ptr first;
    std::size_t ran = 0;
    for (auto& work : batch) {
        try {
            // Counted before the call, so an item that throws is included in the result.
            ++ran;
            work();
        } catch (...) {
            if (onError) {
                onError(std::current_exception());
            } else if (!first) {
                first = std::current_exception();
            }
        }
    }
    if (first) std::rethrow_exception(first);
    return ran;
}

void Dispatcher::close()
{
    // Declared before the lock, so it is destroyed after the unlock and destructors of dropped
    // work run without the mutex held.
    std::deque<Work> dropped;
    std::lock_guard lock(mutex_);
    closed_ = true;
    dropped.swap(queue_);
}

bool Dispatcher::closed() const
{
    std::lock_guard lock(mutex_);
    return closed_;
}

std::size_t Dispatcher::pending() const
{
    std::lock_guard lock(mutex_);
    return queue_.size();
}

}  // namespace platform
