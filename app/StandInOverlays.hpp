#pragma once
// What the phone itself would draw over the game, drawn in the house style so a
// player sees what the game asked for: the native alert dialog (the stand-in's top
// dialog, its buttons pressing the stand-in's), the ad banner and the interstitial
// as labelled placeholders of their real size. They are ordinary scene objects kept
// across loads, so the driver and tests see and tap them like any widget:
// "NativeDialog/Panel/Buttons/Positive" (and Negative, Neutral), "AdPlacements/Interstitial/Close".
namespace platform {
class AppContext;
}

namespace app {

// Sorting orders: above every screen, dialog and the loading overlay.
inline constexpr int kAdOrder = 260;
inline constexpr int kNativeDialogOrder = 300;
// Canvas pixels per density-independent pixel of an ad size (a 1080-px-wide phone).
inline constexpr float kPixelsPerDp = 2.625f;

void installStandInOverlays(platform::AppContext& context);

}  // namespace app
