/*
 * Keeps at most one interstitial ad in a shared State. Prepare creates the ad, wires its events
 * and starts the load; Show puts it up once it has loaded. Closing the ad, Destroy and the
 * destructor all end in State::Release, after which Prepare may start again.
 */
#include "game/ads/InterstitialAdsHelper.hpp"

#include "game/ads/AdUnitId.hpp"
#include "platform/runtime/AppContext.hpp"
#include "platform/services/PhoneServices.hpp"
#include "platform/task/CancellationToken.hpp"
#include "platform/task/FrameAwaits.hpp"
#include "platform/task/Task.hpp"

#include <chrono>

namespace MobileAdsSupport {

struct InterstitialAdsHelper::State {
    std::shared_ptr<platform::InterstitialAd> _managedInterstitial;
    // True from Prepare until Release, so also after a failed load and while a loaded ad waits to
    // be shown.
    bool _isPreparing = false;
    platform::CancellationSource _retry;

    void Release()
    {
        _retry.cancel();
        // The next ad's retries take their tokens from a new source, apart from the one just
        // cancelled.
        _retry = platform::CancellationSource();
        if (_managedInterstitial) _managedInterstitial->destroy();
        _managedInterstitial.reset();
        _isPreparing = false;
    }
};

namespace {

constexpr auto kRetryWait = std::chrono::milliseconds(5000);

platform::Task<void> RetryLoad(std::weak_ptr<InterstitialAdsHelper::State> weakState,
                               std::weak_ptr<platform::InterstitialAd> failedAd, platform::CancellationToken token)
{
    co_await platform::delay(kRetryWait, token);
    const auto state = weakState.lock();
    const auto ad = failedAd.lock();
    // The helper may have moved on to another ad during the wait, so only the ad it still holds is
    // loaded again.
    if (state && ad && state->_managedInterstitial == ad) ad->load();
}

}  // namespace

InterstitialAdsHelper::InterstitialAdsHelper() : _state(std::make_shared<State>()) {}

InterstitialAdsHelper::~InterstitialAdsHelper()
{
    _state->Release();
}

void InterstitialAdsHelper::Prepare()
{
    if (_state->_isPreparing) return;
    auto ad = platform::PhoneServices::current().ads().createInterstitial(AdUnitId::InterstitialId());
    std::weak_ptr<State> weakState = _state;
    // A strong pointer inside the ad's own callback would form a cycle and keep the ad alive.
    std::weak_ptr<platform::InterstitialAd> weakAd = ad;
    ad->setOnClosed([weakState] {
        if (auto state = weakState.lock()) state->Release();
    });
    ad->setOnFailedToLoad([weakState, weakAd](const std::string& message) {
        auto state = weakState.lock();
        if (!state || state->_managedInterstitial != weakAd.lock()) return;
        platform::AppContext::current().log().info("InterstitialAd Can't Loaded.\n" + message);
        RetryLoad(weakState, weakAd, state->_retry.token()).forget();
    });
    // Stored before load(), because the failure callback ignores an ad that is not the held one; a
    // failure reported from within load() would otherwise get no retry.
    _state->_managedInterstitial = ad;
    _state->_isPreparing = true;
    ad->load();
}

bool InterstitialAdsHelper::Show()
{
    const auto& ad = _state->_managedInterstitial;
    if (!ad || !ad->isLoaded()) return false;
    ad->show();
    return true;
}

void InterstitialAdsHelper::Destroy()
{
    _state->Release();
}

}  // namespace MobileAdsSupport
