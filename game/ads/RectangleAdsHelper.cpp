/*
 * Shows and hides the phone's shared banner, looking its holder up on each call because it may be
 * missing or have been replaced since.
 */
#include "game/ads/RectangleAdsHelper.hpp"

#include "game/ads/RectangleAdsControlSingleton.hpp"

namespace MobileAdsSupport {

void RectangleAdsHelper::Prepare() {}

bool RectangleAdsHelper::Show()
{
    if (auto* holder = RectangleAdsControlSingleton::Instance()) holder->Show();
    return true;
}

void RectangleAdsHelper::Destroy()
{
    if (auto* holder = RectangleAdsControlSingleton::Instance()) holder->Hide();
}

}  // namespace MobileAdsSupport
