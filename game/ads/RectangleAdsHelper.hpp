#pragma once
// The banner of the phone's holder on a result panel. Show() reports true even
// when there is nothing to show (the ads library has not finished starting),
// so only a missing interstitial makes a game's ads fail.

#include "game/ads/IAdsHelper.hpp"

namespace MobileAdsSupport {

class RectangleAdsHelper final : public IAdsHelper {
public:
    void Prepare() override;
    bool Show() override;
    // Hides the banner; it lives on for the next game.
    void Destroy() override;
};

}  // namespace MobileAdsSupport
