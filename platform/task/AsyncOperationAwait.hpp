#pragma once
// co_await waitFor(operation, ct): until a scene load or unload has finished. It
// resumes inside the scene step that finishes the operation, so the flow continues
// before the new scene's objects start. A load dropped by a later plain load ends
// the await with a cancellation.
#include "platform/runtime/AsyncOperation.hpp"
#include "platform/task/CancellationToken.hpp"
#include "platform/task/Task.hpp"

namespace platform {

Task<void> waitFor(AsyncOperation operation, CancellationToken token = {});

}  // namespace platform
