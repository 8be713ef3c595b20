/*
 * Connects each switch to a setting in GameEnvironment: onStart finds the ToggleButton below,
 * shows the stored value on it and passes later changes to ChangeSettings, with the subscription
 * bound to the switch component. A missing ToggleButton throws at start.
 */
#include "screens/top/SettingSwitches.hpp"

#include <stdexcept>

#include "foundation/ToggleButton.hpp"
#include "game/settings/GameEnvironment.hpp"
#include "platform/runtime/AppContext.hpp"
#include "platform/runtime/SceneObject.hpp"
#include "platform/ui/Graphic.hpp"

namespace Top {

namespace {

ToggleButton& ToggleBelow(const platform::Component& owner)
{
    auto* toggle = owner.getComponentInChildren<ToggleButton>(true);
    if (toggle == nullptr) throw std::logic_error("a setting switch needs a ToggleButton below it");
    return *toggle;
}

}  // namespace

void BotControlButton::onStart()
{
    auto& toggle = ToggleBelow(*this);
    toggle.Initialize(SetUpApp::GameEnvironment::instance()->enableBotMatch());
    toggle.OnValueChanged().subscribe([](bool enable) { ChangeSettings(enable); }).addTo(*this);
}

void BotControlButton::ChangeSettings(bool enable)
{
    SetUpApp::GameEnvironment::instance()->enableBotMatch(enable);
}

void SoundControlButton::onStart()
{
    _audio = getComponent<platform::AudioSource>();
    auto& toggle = ToggleBelow(*this);
    // Set before the subscription, so that putting the stored value in place does not count as a
    // click and play the tap.
    toggle.Initialize(SetUpApp::GameEnvironment::instance()->canPlaySound());
    toggle.OnValueChanged().subscribe([this](bool active) { ChangeSettings(active); }).addTo(*this);
}

void SoundControlButton::ChangeSettings(bool active)
{
    SetUpApp::GameEnvironment::instance()->canPlaySound(active);
    // Heard only on switching on, and skipped without an AudioSource.
    if (active && _audio) _audio->play();
}

void VersionCodeViewer::onCreate()
{
    if (auto* text = getComponent<platform::Text>()) text->setText("v" + context().app().version());
}

}  // namespace Top
