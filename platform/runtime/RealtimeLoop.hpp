#pragma once
// Runs a phone in real time, for the window: one frame, then a sleep until the next
// is due at the target frame rate (60 when unset). A late frame is not made up for;
// the clock's delta clamp keeps game time sane after a stall.
#include <functional>

#include "platform/runtime/AppContext.hpp"

namespace platform {

// Returns when the phone has quit or keepRunning() (checked before each frame) is false.
void runRealtime(AppContext& context, const std::function<bool()>& keepRunning = {});

}  // namespace platform
