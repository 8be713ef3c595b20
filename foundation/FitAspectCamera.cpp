/*
 * Widens or narrows the orthographic size by the ratio of the reference aspect to the screen's.
 */
#include "foundation/FitAspectCamera.hpp"

#include "platform/runtime/AppContext.hpp"

namespace Utility {

void FitAspectCamera::onCreate()
{
    // An earlier explicit Run already did the fit.
    if (!_isFit) Run();
}

void FitAspectCamera::Run()
{
    platform::AppInfo& app = context().app();
    const float aspect = static_cast<float>(app.screenWidth()) / static_cast<float>(app.screenHeight());
    // Divides the current size, so a second Run would scale again. A 1080x2160 screen has aspect
    // 0.5, and size 5 becomes 5.625.
    app.setOrthographicSize(app.orthographicSize() / (aspect / ReferenceAspect));
    _isFit = true;
}

}  // namespace Utility
