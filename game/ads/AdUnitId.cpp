/*
 * Reads the ad unit ids from the current settings on each call and hands them out as copies, so
 * they can be asked for without an app context.
 */
#include "game/ads/AdUnitId.hpp"

#include "platform/runtime/AppContext.hpp"
#include "platform/settings/Settings.hpp"

namespace MobileAdsSupport {

namespace {

platform::Settings PhoneSettings()
{
    if (auto* context = platform::AppContext::tryCurrent())
        if (auto* settings = context->slots().find<platform::Settings>()) return *settings;
    return {};
}

}  // namespace

std::string AdUnitId::InterstitialId()
{
    return PhoneSettings().adsInterstitialId;
}

std::string AdUnitId::BannerId()
{
    return PhoneSettings().adsBannerId;
}

}  // namespace MobileAdsSupport
