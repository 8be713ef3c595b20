#pragma once
// co_await runOnThreadPool(fn, ct): runs fn on the shared pool; the awaiting task
// resumes on its phone's main thread at the next Update point after fn returned,
// with fn's result or its exception. The job itself is never interrupted: a
// cancellation ends the await, and the late result is dropped.
#include <functional>
#include <type_traits>
#include <utility>

#include "platform/task/CoAwaitTemporary.hpp"
#include "platform/task/TaskCompletionSource.hpp"
#include "platform/task/ThreadPool.hpp"

namespace platform {

namespace detail {
template <class F, class R = std::invoke_result_t<F&>>
Task<R> runOnPool(F fn, CancellationToken token, ThreadPool* pool)
{
    TaskCompletionSource<R> source;
    (pool != nullptr ? *pool : ThreadPool::shared()).submit([source, job = std::move(fn)]() mutable {
        try {
            if constexpr (std::is_void_v<R>) {
                job();
                source.trySetResult();
            } else {
                source.trySetResult(job());
            }
        } catch (...) {
            source.trySetException(std::current_exception());
        }
    });
    co_return co_await source.wait(std::move(token));
}
}  // namespace detail

// A callable that captures something with a destructor must be passed as a named
// variable (see CoAwaitTemporary.hpp).
template <class F>
auto runOnThreadPool(F&& fn, CancellationToken token = {}, ThreadPool* pool = nullptr)
{
    static_assert(detail::safeInCoAwait<F>, OSTREL_CO_AWAIT_TEMPORARY_MESSAGE);
    return detail::runOnPool(std::decay_t<F>(std::forward<F>(fn)), std::move(token), pool);
}

}  // namespace platform
