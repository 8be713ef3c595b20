/*
 * Loads the scene named at construction when the Button on the same object is clicked; a missing
 * Button throws in onStart.
 */
#include "screens/top/TopSceneButton.hpp"

#include <stdexcept>

#include "platform/runtime/AppContext.hpp"
#include "platform/ui/Button.hpp"

namespace Top {

void TopSceneButton::onStart()
{
    auto* button = getComponent<platform::Button>();
    if (button == nullptr) throw std::logic_error("TopSceneButton needs a Button on its object");
    button->onClick()
        .subscribe([this](platform::Unit) { context().scenes().loadScene(_targetSceneName); })
        .addTo(*this);
}

}  // namespace Top
