#pragma once
// The ad units of the maker's ad account. They are settings: the phone's
// platform::Settings when its slots hold one, else the settings' defaults.

#include <string>

namespace MobileAdsSupport {

struct AdUnitId {
    static std::string InterstitialId();
    static std::string BannerId();
};

}  // namespace MobileAdsSupport
