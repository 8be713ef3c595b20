/*
 * Chooses a result screen's ads from a countdown kept in the phone's preferences, which each call
 * either lowers by one or resets.
 */
#include "game/outgame/ResultAds.hpp"

#include "foundation/PrefsKey.hpp"
#include "game/ads/CompositeAdsHelper.hpp"
#include "game/ads/InterstitialAdsHelper.hpp"
#include "game/ads/RectangleAdsHelper.hpp"
#include "platform/storage/PhoneStorage.hpp"

namespace GameMain::GameProcess::OutGame {

namespace {
constexpr int GamesBetweenInterstitials = 2;
}

std::shared_ptr<MobileAdsSupport::IAdsHelper> SetUpResultAds()
{
    auto& prefs = platform::PhoneStorage::current().preferences();
    // With no stored value the count starts at 2: successive calls read 2, 1 and 0, and the one
    // that reads 0 adds the interstitial and puts 2 back.
    const int rest = prefs.getInt(PrefsKey::RestViewInterstitialKey, GamesBetweenInterstitials);
    if (rest <= 0) {
        // Stored before the helper is returned, so the count follows the calls to this function,
        // not whether an ad was shown.
        prefs.setInt(PrefsKey::RestViewInterstitialKey, GamesBetweenInterstitials);
        prefs.save();
        return std::make_shared<MobileAdsSupport::CompositeAdsHelper>(
            std::vector<std::shared_ptr<MobileAdsSupport::IAdsHelper>>{
                std::make_shared<MobileAdsSupport::RectangleAdsHelper>(),
                std::make_shared<MobileAdsSupport::InterstitialAdsHelper>()});
    }
    prefs.setInt(PrefsKey::RestViewInterstitialKey, rest - 1);
    prefs.save();
    return std::make_shared<MobileAdsSupport::RectangleAdsHelper>();
}

}  // namespace GameMain::GameProcess::OutGame
