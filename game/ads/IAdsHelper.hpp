#pragma once
// The ads a finished game shows on its result panel: prepared when the game
// scene is set up, shown and taken away by the result panel.

namespace MobileAdsSupport {

class IAdsHelper {
public:
    virtual ~IAdsHelper() = default;
    virtual void Prepare() = 0;
    // True when the ad was put on screen.
    virtual bool Show() = 0;
    // Takes the ad off the screen or releases it.
    virtual void Destroy() = 0;
};

}  // namespace MobileAdsSupport
