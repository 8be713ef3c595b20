/*
 * Looks up the button once at start and ties the click subscription to this component, because the
 * handler uses its scene name.
 */
#include "foundation/SceneChangeButton.hpp"

#include <stdexcept>

#include "platform/runtime/AppContext.hpp"
#include "platform/ui/Button.hpp"

void SceneChangeButton::onStart()
{
    auto* button = getComponent<platform::Button>();
    if (button == nullptr) throw std::logic_error("SceneChangeButton needs a Button on its object");
    button->onClick()
        .subscribe([this](platform::Unit) { context().scenes().loadScene(_targetSceneName); })
        .addTo(*this);
}
