#pragma once
// The ads of a result screen, the same in every mode: the banner always, and
// the interstitial as well in every third game ("restViewAd" counts down).

#include "game/ads/IAdsHelper.hpp"

#include <memory>

namespace GameMain::GameProcess::OutGame {

std::shared_ptr<MobileAdsSupport::IAdsHelper> SetUpResultAds();

}  // namespace GameMain::GameProcess::OutGame
