/*
 * Wires the click of the button on its own object to the app's URL opener.
 */
#include "foundation/OpenUrlButton.hpp"

#include <stdexcept>

#include "platform/runtime/AppContext.hpp"
#include "platform/ui/Button.hpp"

void OpenUrlButton::onStart()
{
    auto* button = getComponent<platform::Button>();
    if (button == nullptr) throw std::logic_error("OpenUrlButton needs a Button on its object");
    // The handler holds this, so the subscription is tied to the component.
    button->onClick().subscribe([this](platform::Unit) { context().app().openUrl(_url); }).addTo(*this);
}
