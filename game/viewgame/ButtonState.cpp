/*
 * Carries a menu-wide switch down to the single buttons. ButtonActivator gathers both button kinds
 * at creation and passes SetActive and SetInteractable on through IButtonStateControl; PlaneButton
 * takes the value as given, while NextLevelButton works out its own from the recorded game and the
 * settings.
 */
#include "game/viewgame/ButtonState.hpp"

#include "game/record/RecordDataContainerSingleton.hpp"
#include "game/settings/GameEnvironment.hpp"
#include "game/settings/GameSettings.hpp"
#include "platform/runtime/SceneObject.hpp"

namespace Result::ButtonState {

void PlaneButton::onCreate()
{
    _button = getComponent<platform::Button>();
}

void PlaneButton::SetActive(bool active)
{
    sceneObject().setActive(active);
}

bool PlaneButton::interactable() const
{
    return _button != nullptr && _button->interactable();
}

void PlaneButton::interactable(bool value)
{
    if (_button != nullptr) _button->setInteractable(value);
}

void NextLevelButton::onCreate()
{
    _button = getComponent<platform::Button>();
}

void NextLevelButton::SetActive(bool active)
{
    sceneObject().setActive(active);
}

bool NextLevelButton::interactable() const
{
    return _button != nullptr && _button->interactable();
}

// Levels count from 1 up to the size of the AI table: with 10 entries a win at level 9 gives true,
// a win at level 10 false. A missing container, recorder or settings object gives false before
// anything is read from it.
bool NextLevelButton::CanGoNextLevel()
{
    const auto container = DataContainer::RecordDataContainerSingleton::instance();
    if (!container || !container->recorder() || !Settings::GameSettings::HasInstance()) return false;
    const auto& recorder = *container->recorder();
    const int levelCount = static_cast<int>(
        SetUpApp::GameEnvironment::instance()->ResourcesPack().AiLevelDatabase().AiParameters().size());
    return recorder.RecordData().winnerColor() == recorder.MyColor() &&
        Settings::GameSettings::Instance()->AiParam().level() < levelCount;
}

void NextLevelButton::interactable(bool)
{
    if (_button != nullptr) _button->setInteractable(CanGoNextLevel());
}

void ButtonActivator::onCreate()
{
    // The list is filled once, here, so a switch sent earlier reaches no button. The pointers are
    // borrowed, not owned.
    for (auto* control : getComponentsInChildren<PlaneButton>(true)) _activateButtons.push_back(control);
    for (auto* control : getComponentsInChildren<NextLevelButton>(true)) _activateButtons.push_back(control);
}

void ButtonActivator::SetActive(bool active)
{
    for (auto* control : _activateButtons) control->SetActive(active);
}

void ButtonActivator::SetInteractable(bool interactable)
{
    // A call made while hidden is dropped, not remembered, so ResultPresenter::Activate activates
    // its object before calling this.
    if (!sceneObject().activeInHierarchy()) return;
    for (auto* control : _activateButtons) control->interactable(interactable);
}

}  // namespace Result::ButtonState
