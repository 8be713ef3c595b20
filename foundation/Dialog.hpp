#pragma once
// A modal dialog panel: a title, a message and its buttons, each with a slot
// of actions that a press runs. The panel is its own object; a guard pane
// that swallows touches elsewhere and further objects show and hide with it.
// A press closes the dialog first and then runs the button's actions, so an
// action may pop the same dialog up again.
#include <functional>
#include <string>
#include <vector>

#include "platform/runtime/Component.hpp"
#include "platform/runtime/Ref.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Graphic.hpp"

namespace GenericUIParts {

class Dialog : public platform::Component {
public:
    static constexpr int Submit = 0;
    static constexpr int Yes = 0;
    static constexpr int No = 1;

    // Scene data; the guard pane may be null, the other objects empty.
    void SetSceneData(platform::SceneObject* inputGuardPane, platform::Text& title, platform::Text& mainText,
                      std::vector<platform::Button*> controlButtons,
                      std::vector<platform::SceneObject*> otherActivateObjects = {});

    // Throws ArgumentOutOfRangeError ("target") for an index outside the buttons.
    platform::Button& GetButton(int target) const;
    // False, and nothing changed, for an index outside the buttons.
    bool AttachActionToButton(int target, std::function<void()> action);
    bool ResetAttachAction(int target);
    void PopUp(const std::string& title, const std::string& mainText, bool withGuard);
    // Runs the actions of the button's slot, oldest first; they stay in the slot.
    void IgniteEvents(int target);

    int ButtonCount() const { return static_cast<int>(_controlButtons.size()); }

protected:
    void onCreate() override;

private:
    void SetActive(bool active, bool withGuard);
    bool Inside(int target) const { return target >= 0 && target < ButtonCount(); }

    platform::Ref<platform::SceneObject> _inputGuardPane;
    platform::Ref<platform::Text> _title;
    platform::Ref<platform::Text> _mainText;
    std::vector<platform::Ref<platform::Button>> _controlButtons;
    std::vector<platform::Ref<platform::SceneObject>> _otherActivateObjects;
    std::vector<std::vector<std::function<void()>>> _registerActions;
};

}  // namespace GenericUIParts
