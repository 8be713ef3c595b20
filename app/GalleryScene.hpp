#pragma once
// "Gallery": a small scene of the app's own that shows the widgets and the phone's
// stand-ins (native dialog, banner, interstitial), so there is something to see,
// click and screenshot before the game's own screens exist, and a fixed screen for
// the app's tests.
namespace platform {
class Scene;
}

namespace app {

inline constexpr const char* GallerySceneName = "Gallery";

void buildGalleryScene(platform::Scene& scene);

}  // namespace app
