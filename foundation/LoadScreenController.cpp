/*
 * Shows and hides one loading pane, either directly through SetActive or by counting live
 * LoadingScope objects. Each scope keeps a handle to the controller it found when made and gives
 * its count back to that same one. The spinner works apart from this, deriving its dots' alpha
 * from the clock.
 */
#include "foundation/LoadScreenController.hpp"

#include <cmath>

#include "platform/runtime/AppContext.hpp"
#include "platform/ui/Graphic.hpp"

namespace GenericUIParts {

namespace {

struct Slot {
    platform::Ref<LoadScreenController> instance;
};

}  // namespace

LoadScreenController* LoadScreenController::Instance()
{
    const auto* slot = platform::AppContext::current().slots().find<Slot>();
    return slot != nullptr ? slot->instance.get() : nullptr;
}

void LoadScreenController::SetActive(bool active)
{
    // Leaves the scope count alone, so a direct hide takes effect even while scopes are live.
    if (LoadScreenController* controller = Instance()) controller->Show(active);
}

void LoadScreenController::Show(bool active)
{
    if (_loadingPane) _loadingPane->setActive(active);
}

LoadingScope::LoadingScope() : _controller(LoadScreenController::Instance())
{
    if (auto* controller = _controller.get()) {
        // With two overlapping scopes the count goes 1, 2, 1, 0, and only the last step hides the
        // pane. A moved-from scope holds an empty handle and does not count down.
        ++controller->_scopes;
        controller->Show(true);
    }
}

LoadingScope::~LoadingScope()
{
    // The phone's overlay, even when another phone's work runs now; nothing once it is gone.
    if (auto* controller = _controller.get(); controller != nullptr && --controller->_scopes == 0)
        controller->Show(false);
}

bool LoadScreenController::Showing() const
{
    return _loadingPane && _loadingPane->activeInHierarchy();
}

void LoadScreenController::onCreate()
{
    Slot& slot = context().slots().get<Slot>();
    if (slot.instance.alive()) {
        sceneObject().destroy();
        return;
    }
    // Registration precedes the pane check, so a controller without a pane is still found; its
    // Show then does nothing.
    slot.instance = platform::Ref<LoadScreenController>(*this);
    context().scenes().keepAcrossLoads(sceneObject());
    if (!_loadingPane) {
        context().log().error("Loading Pane is Blank!");
        return;
    }
    _loadingPane->setActive(false);
}

void LoadingSpinner::onUpdate()
{
    // The brightest dot goes round once a second; the ones behind it fade.
    const double turn = std::fmod(context().clock().unscaledTime(), 1.0);
    const int lead = static_cast<int>(turn * Dots) % Dots;
    const auto dots = sceneObject().children();
    for (std::size_t i = 0; i < dots.size(); ++i) {
        auto* image = dots[i]->getComponent<platform::Image>();
        if (image == nullptr) continue;
        // Adding Dots keeps the remainder from going negative for dots past the lead. At half a
        // turn lead is 6: dot 6 is 0 behind with alpha 1.0, dot 7 is 11 behind with alpha 0.2.
        const int behind = (lead - static_cast<int>(i) + Dots) % Dots;
        platform::Color color = image->color();
        color.a = 1.0f - 0.8f * static_cast<float>(behind) / static_cast<float>(Dots - 1);
        image->setColor(color);
    }
}

}  // namespace GenericUIParts
