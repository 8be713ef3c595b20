/*
 * Passes each call on to the members in list order; the constructor refuses null members, so the
 * loops need no check.
 */
#include "game/ads/CompositeAdsHelper.hpp"

#include <stdexcept>

namespace MobileAdsSupport {

CompositeAdsHelper::CompositeAdsHelper(std::vector<std::shared_ptr<IAdsHelper>> manageAds)
    : _manageAds(std::move(manageAds))
{
    for (const auto& helper : _manageAds)
        if (!helper) throw std::invalid_argument("CompositeAdsHelper: a member is null");
}

void CompositeAdsHelper::Prepare()
{
    for (const auto& helper : _manageAds) helper->Prepare();
}

bool CompositeAdsHelper::Show()
{
    // Members already shown are not taken back: if the second of three fails, the first stays up.
    for (const auto& helper : _manageAds)
        if (!helper->Show()) return false;
    return true;
}

void CompositeAdsHelper::Destroy()
{
    for (const auto& helper : _manageAds) helper->Destroy();
}

}  // namespace MobileAdsSupport
