#pragma once
// A full-screen ad for the result panel. A load that fails is asked again
// every 5 s for as long as the helper holds that ad object: Destroy() (or the
// helper's end) cancels the pending retry, so no retry ever reaches a released
// ad or outlives the game that wanted it. The ad's events and the retry reach
// the helper through a weak handle for the same reason.

#include "game/ads/IAdsHelper.hpp"

#include <memory>

namespace MobileAdsSupport {

class InterstitialAdsHelper final : public IAdsHelper {
public:
    InterstitialAdsHelper();
    ~InterstitialAdsHelper() override;
    InterstitialAdsHelper(const InterstitialAdsHelper&) = delete;
    InterstitialAdsHelper& operator=(const InterstitialAdsHelper&) = delete;

    // Starts one load; nothing while a load is under way or its ad is unclosed.
    void Prepare() override;
    // Shows a loaded ad; false when none has loaded.
    bool Show() override;
    // Releases the ad object and stops its retries.
    void Destroy() override;

    struct State;

private:
    std::shared_ptr<State> _state;
};

}  // namespace MobileAdsSupport
