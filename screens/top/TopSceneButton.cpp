#include "screens/top/TopSceneButton.hpp"

#include <stdexcept>

#include "foundation/NoticeAccessor.hpp"
#include "platform/runtime/AppContext.hpp"
#include "platform/ui/Button.hpp"

namespace Top {

void TopSceneButton::onStart()
{
    auto* button = getComponent<platform::Button>();
    if (button == nullptr) throw std::logic_error("TopSceneButton needs a Button on its object");
    button->onClick()
        .subscribe([this](platform::Unit) {
            if (context().scenes().hasScene(_targetSceneName)) context().scenes().loadScene(_targetSceneName);
            else GenericUIParts::NoticeAccessor::PopUp(NotReadyNotice);
        })
        .addTo(*this);
}

}  // namespace Top
