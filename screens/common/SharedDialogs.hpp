#pragma once
// The shared single-button dialog as the start-up screens use it: a pop-up that does
// nothing (but log) on a phone without the shared parts, and an await of its button.
#include <functional>
#include <string>

#include "platform/task/CancellationToken.hpp"
#include "platform/task/Task.hpp"

namespace Screens {

void PopUpSingleMenu(const std::string& title, const std::string& message, std::function<void()> action,
                     bool withGuard);
// Ends on the next press of the single dialog's button, or with the token.
platform::Task<void> NextSingleDialogClick(platform::CancellationToken ct);

}  // namespace Screens
