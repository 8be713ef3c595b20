#pragma once
// The result menus' buttons as the panel switches them: shown or hidden, and
// usable or not. A menu's activator passes a switch to every button under
// it; the next-level button decides its own usability from the finished game
// whatever it is told, so it can never open a level that does not exist.

#include "platform/runtime/Component.hpp"
#include "platform/ui/Button.hpp"

#include <vector>

namespace Result::ButtonState {

class IButtonStateControl {
public:
    virtual ~IButtonStateControl() = default;
    virtual void SetActive(bool active) = 0;
    virtual bool interactable() const = 0;
    virtual void interactable(bool value) = 0;
};

class PlaneButton : public platform::Component, public IButtonStateControl {
public:
    void SetActive(bool active) override;
    bool interactable() const override;
    void interactable(bool value) override;

protected:
    void onCreate() override;

private:
    platform::Button* _button = nullptr;
};

class NextLevelButton : public platform::Component, public IButtonStateControl {
public:
    void SetActive(bool active) override;
    bool interactable() const override;
    // Ignores the value: usable exactly when the finished game was won below the last level.
    void interactable(bool value) override;

    // The rule above, for the finished game held by the phone.
    static bool CanGoNextLevel();

protected:
    void onCreate() override;

private:
    platform::Button* _button = nullptr;
};

class ButtonActivator : public platform::Component {
public:
    void SetActive(bool active);
    // Only while this object is active.
    void SetInteractable(bool interactable);

protected:
    void onCreate() override;

private:
    std::vector<IButtonStateControl*> _activateButtons;
};

}  // namespace Result::ButtonState
