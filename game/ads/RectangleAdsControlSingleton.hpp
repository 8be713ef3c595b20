#pragma once
// The one medium-rectangle banner of a phone, kept in its slots from the ads
// library's initialisation on, so the banner is loaded before the first result
// panel and lives on from game to game.

#include "platform/services/MobileAds.hpp"

#include <memory>

namespace MobileAdsSupport {

class RectangleAdsControlSingleton {
public:
    // Makes the holder of the current phone (replacing any earlier one): a
    // loaded, hidden 300 x 250 banner at the bottom of the screen.
    static RectangleAdsControlSingleton& Create();
    // The current phone's holder; none until Create.
    static RectangleAdsControlSingleton* Instance();

    explicit RectangleAdsControlSingleton(std::shared_ptr<platform::BannerAd> bannerView);
    ~RectangleAdsControlSingleton();
    RectangleAdsControlSingleton(const RectangleAdsControlSingleton&) = delete;
    RectangleAdsControlSingleton& operator=(const RectangleAdsControlSingleton&) = delete;

    void Show();
    void Hide();

private:
    std::shared_ptr<platform::BannerAd> _bannerView;
};

}  // namespace MobileAdsSupport
