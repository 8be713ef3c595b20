#pragma once
// The mobile-ads library: initialisation, banners and interstitials. Every
// completion and event is delivered on the phone's main thread, and none after
// the ad object was destroyed.

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {

enum class AdapterState { NotReady, Ready };

struct AdapterStatus {
    std::string name;
    AdapterState state = AdapterState::Ready;
};

// In the order the library lists its adapters.
using AdsInitializationStatus = std::vector<AdapterStatus>;

struct AdSize {
    int width = 0;
    int height = 0;
    static constexpr AdSize mediumRectangle() { return {300, 250}; }
};

enum class AdPosition { Top, Bottom, Center };

// What banners and interstitials share: one load at a time with a default request.
class AdObject {
public:
    using LoadedHandler = std::function<void()>;
    using FailedHandler = std::function<void(const std::string& message)>;

    virtual ~AdObject() = default;
    virtual void load() = 0;
    virtual bool isLoaded() const = 0;
    // Releases the ad; no event follows.
    virtual void destroy() = 0;
    virtual void setOnLoaded(LoadedHandler handler) = 0;
    virtual void setOnFailedToLoad(FailedHandler handler) = 0;
};

class BannerAd : public virtual AdObject {
public:
    virtual void show() = 0;
    virtual void hide() = 0;
};

class InterstitialAd : public virtual AdObject {
public:
    // Shows a loaded ad full screen; nothing when none is loaded.
    virtual void show() = 0;
    // The user dismissed the ad.
    virtual void setOnClosed(std::function<void()> handler) = 0;
};

class MobileAds {
public:
    virtual ~MobileAds() = default;
    // onComplete runs on the main thread each time initialisation completes.
    virtual void initialize(std::function<void(const AdsInitializationStatus&)> onComplete) = 0;
    virtual std::shared_ptr<BannerAd> createBanner(std::string adUnitId, AdSize size, AdPosition position) = 0;
    virtual std::shared_ptr<InterstitialAd> createInterstitial(std::string adUnitId) = 0;
};

}  // namespace platform
