#pragma once
// The phone's two shared dialogs, one with a single button and one with yes
// and no. The first instance registers itself and survives scene loads; a
// later copy destroys its own object at once. A new pop-up of a kind replaces
// the texts and actions of the one that may still be showing.
#include <functional>
#include <string>

#include "foundation/Dialog.hpp"

namespace GenericUIParts {

class DialogAccessor : public platform::Component {
public:
    // The current phone's registered instance; null when none is alive.
    static DialogAccessor* Instance();

    void SetSceneData(Dialog& singleDialog, Dialog& twoMenuDialog);

    Dialog& SingleDialog() const { return *_singleDialog; }
    Dialog& TwoMenuDialog() const { return *_twoMenuDialog; }

    // A null action still closes the dialog on its button.
    void PopUpSingleMenu(const std::string& title, const std::string& message, std::function<void()> pushButtonAction,
                         bool withGuard);
    void PopUpTwoMenu(const std::string& title, const std::string& message, std::function<void()> pushYesButtonAction,
                      std::function<void()> pushNoButtonAction, bool withGuard);

protected:
    void onCreate() override;

private:
    platform::Ref<Dialog> _singleDialog;
    platform::Ref<Dialog> _twoMenuDialog;
};

}  // namespace GenericUIParts
