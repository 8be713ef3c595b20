/*
 * Routes each pop-up request to one of two scene dialogs, which SetSceneData must have supplied
 * first because both pop-up methods dereference their handle unchecked. The phone's slot leads
 * callers to the registered instance. Each pop-up clears the old button actions, attaches the new
 * ones, then shows the dialog.
 */
#include "foundation/DialogAccessor.hpp"

#include "platform/runtime/AppContext.hpp"

namespace GenericUIParts {

namespace {

// The unnamed namespace makes this a type of its own, distinct from the Slot of other files, so a
// lookup by type finds only this entry.
struct Slot {
    platform::Ref<DialogAccessor> instance;
};

}  // namespace

DialogAccessor* DialogAccessor::Instance()
{
    const auto* slot = platform::AppContext::current().slots().find<Slot>();
    return slot != nullptr ? slot->instance.get() : nullptr;
}

void DialogAccessor::SetSceneData(Dialog& singleDialog, Dialog& twoMenuDialog)
{
    _singleDialog = platform::Ref<Dialog>(singleDialog);
    _twoMenuDialog = platform::Ref<Dialog>(twoMenuDialog);
}

void DialogAccessor::onCreate()
{
    Slot& slot = context().slots().get<Slot>();
    if (slot.instance.alive()) {
        // Returning here keeps the copy from overwriting the registered instance in the slot.
        sceneObject().destroy();
        return;
    }
    slot.instance = platform::Ref<DialogAccessor>(*this);
    context().scenes().keepAcrossLoads(sceneObject());
}

void DialogAccessor::PopUpSingleMenu(const std::string& title, const std::string& message,
                                     std::function<void()> pushButtonAction, bool withGuard)
{
    Dialog& dialog = *_singleDialog;
    // Reset comes first because a null action attaches nothing, and the previous pop-up's action
    // would otherwise run on this one.
    dialog.ResetAttachAction(Dialog::Submit);
    if (pushButtonAction) dialog.AttachActionToButton(Dialog::Submit, std::move(pushButtonAction));
    dialog.PopUp(title, message, withGuard);
}

void DialogAccessor::PopUpTwoMenu(const std::string& title, const std::string& message,
                                  std::function<void()> pushYesButtonAction, std::function<void()> pushNoButtonAction,
                                  bool withGuard)
{
    Dialog& dialog = *_twoMenuDialog;
    dialog.ResetAttachAction(Dialog::Yes);
    dialog.ResetAttachAction(Dialog::No);
    if (pushNoButtonAction) dialog.AttachActionToButton(Dialog::No, std::move(pushNoButtonAction));
    if (pushYesButtonAction) dialog.AttachActionToButton(Dialog::Yes, std::move(pushYesButtonAction));
    dialog.PopUp(title, message, withGuard);
}

}  // namespace GenericUIParts
