/*
 * Bridges the operation's completion callback to a coroutine through a shared completion source.
 */
#include "platform/task/AsyncOperationAwait.hpp"

#include <stdexcept>

#include "platform/task/TaskCompletionSource.hpp"

namespace platform {

Task<void> waitFor(AsyncOperation operation, CancellationToken token)
{
    if (!operation.valid()) throw std::invalid_argument("waitFor: not a scene operation");
    TaskCompletionSource<void> done;
    // Captured by copy, because a cancelled wait may end this coroutine before the callback runs.
    operation.onCompleted([done, operation]() mutable {
        if (operation.discarded()) {
            done.trySetCanceled();
        } else {
            done.trySetResult();
        }
    });
    co_await done.wait(std::move(token));
}

}  // namespace platform
