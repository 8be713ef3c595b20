#pragma once
// Ads without a network: every call is recorded ("banner.load", ...), loads
// succeed or fail as a test scripts them, and results arrive through the
// phone's dispatcher, so at the earliest in the next frame, as a real
// library's answers would. A test dismisses a shown interstitial with
// closeInterstitial().

#include "platform/services/MobileAds.hpp"

#include <deque>
#include <optional>

namespace platform {

class Dispatcher;

class StandInMobileAds final : public MobileAds {
public:
    enum class Kind { Banner, Interstitial };

    explicit StandInMobileAds(std::shared_ptr<Dispatcher> dispatcher);
    ~StandInMobileAds() override;

    void initialize(std::function<void(const AdsInitializationStatus&)> onComplete) override;
    std::shared_ptr<BannerAd> createBanner(std::string adUnitId, AdSize size, AdPosition position) override;
    std::shared_ptr<InterstitialAd> createInterstitial(std::string adUnitId) override;

    // --- for tests ---
    const std::vector<std::string>& calls() const;
    int count(const std::string& call) const;
    void setAdapters(AdsInitializationStatus adapters);
    // The next loads of that kind fail with message, the given number of times
    // (-1: until changed); then they succeed again.
    void failLoads(Kind kind, int times, std::string message = "No fill.");
    bool bannerVisible() const;
    bool interstitialShowing() const;
    // Dismisses the interstitial on screen (its closed event follows); false if none.
    bool closeInterstitial();

    struct State;

private:
    std::shared_ptr<State> _state;
};

}  // namespace platform
