/*
 * Looks the shared dialog up through DialogAccessor at each call; when there is none, a pop-up is
 * dropped with a warning and its action never runs.
 */
#include "screens/common/SharedDialogs.hpp"

#include "foundation/Dialog.hpp"
#include "foundation/DialogAccessor.hpp"
#include "platform/runtime/AppContext.hpp"
#include "platform/task/FrameAwaits.hpp"

namespace Screens {

void PopUpSingleMenu(const std::string& title, const std::string& message, std::function<void()> action, bool withGuard)
{
    auto* dialogs = GenericUIParts::DialogAccessor::Instance();
    if (dialogs == nullptr) {
        platform::AppContext::current().log().warning("No dialog to show: " + title);
        return;
    }
    dialogs->PopUpSingleMenu(title, message, std::move(action), withGuard);
}

platform::Task<void> NextSingleDialogClick(platform::CancellationToken ct)
{
    auto* dialogs = GenericUIParts::DialogAccessor::Instance();
    if (dialogs == nullptr) {
        // With no button there can be no press, so only the token ends this wait; returning at
        // once would look like a press to the caller.
        const auto never = [] { return false; };
        co_await platform::waitUntil(never, ct);
        co_return;
    }
    co_await dialogs->SingleDialog().GetButton(GenericUIParts::Dialog::Submit).nextClick(ct);
}

}  // namespace Screens
