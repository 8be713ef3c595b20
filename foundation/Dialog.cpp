/*
 * Runs a dialog from wiring to button press. SetSceneData must come before onCreate, which hides
 * the panel and subscribes to the buttons it finds then. PopUp shows the panel, and a press hides
 * it and runs the actions in that button's slot. Slots and buttons share the same index.
 */
#include "foundation/Dialog.hpp"

#include "foundation/ArgumentErrors.hpp"
#include "platform/runtime/SceneObject.hpp"

namespace GenericUIParts {

void Dialog::SetSceneData(platform::SceneObject* inputGuardPane, platform::Text& title, platform::Text& mainText,
                          std::vector<platform::Button*> controlButtons,
                          std::vector<platform::SceneObject*> otherActivateObjects)
{
    _inputGuardPane = platform::Ref<platform::SceneObject>(inputGuardPane);
    _title = platform::Ref<platform::Text>(title);
    _mainText = platform::Ref<platform::Text>(mainText);
    _controlButtons.clear();
    for (platform::Button* button : controlButtons) _controlButtons.emplace_back(button);
    _otherActivateObjects.clear();
    for (platform::SceneObject* object : otherActivateObjects) _otherActivateObjects.emplace_back(object);
}

void Dialog::onCreate()
{
    SetActive(false, true);
    // Gives each button a fresh empty slot, so actions count only when attached after this.
    _registerActions.assign(_controlButtons.size(), {});
    for (std::size_t i = 0; i < _controlButtons.size(); ++i) {
        if (!_controlButtons[i].alive()) continue;
        const int index = static_cast<int>(i);
        // Close first, so an action may pop this dialog up again.
        _controlButtons[i]
            ->onClick()
            .subscribe([this, index](platform::Unit) {
                // Passes true for the guard however the dialog was opened, so a press also hides a
                // guard that PopUp showed.
                SetActive(false, true);
                IgniteEvents(index);
            })
            .addTo(*this);
    }
}

platform::Button& Dialog::GetButton(int target) const
{
    if (!Inside(target)) throw ArgumentOutOfRangeError("target", target);
    return *_controlButtons[static_cast<std::size_t>(target)];
}

bool Dialog::AttachActionToButton(int target, std::function<void()> action)
{
    if (!Inside(target)) return false;
    // Brings the slots up to the button count and keeps the actions already there, so the index
    // checked against the buttons is valid here too.
    _registerActions.resize(_controlButtons.size());
    // An empty function is dropped, since calling it later would throw std::bad_function_call; the
    // result is still true.
    if (action) _registerActions[static_cast<std::size_t>(target)].push_back(std::move(action));
    return true;
}

bool Dialog::ResetAttachAction(int target)
{
    if (!Inside(target)) return false;
    _registerActions.resize(_controlButtons.size());
    _registerActions[static_cast<std::size_t>(target)].clear();
    return true;
}

void Dialog::PopUp(const std::string& title, const std::string& mainText, bool withGuard)
{
    if (_title) _title->setText(title);
    if (_mainText) _mainText->setText(mainText);
    SetActive(true, withGuard);
}

void Dialog::IgniteEvents(int target)
{
    // Inside checks the buttons only, so the slot count needs its own check.
    if (!Inside(target) || static_cast<std::size_t>(target) >= _registerActions.size()) return;
    // A copy: an action may replace the slot (popping the dialog up again).
    const auto actions = _registerActions[static_cast<std::size_t>(target)];
    for (const auto& action : actions) action();
}

void Dialog::SetActive(bool active, bool withGuard)
{
    sceneObject().setActive(active);
    // With withGuard false the guard keeps its present state rather than being hidden.
    if (withGuard && _inputGuardPane) _inputGuardPane->setActive(active);
    for (const auto& object : _otherActivateObjects)
        if (object) object->setActive(active);
}

}  // namespace GenericUIParts
