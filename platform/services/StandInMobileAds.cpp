/*
 * Simulates banner and interstitial ads whose loads follow a test's script. The service and its
 * ads share one State, which holds the call record, the scripted failures and the dispatcher. An
 * ad settles a load's outcome when load() is called but posts the answer, so flags and handlers
 * change later, when the dispatcher runs it. State has no lock, so ad calls, test calls and the
 * posted answers have to run on one thread or be synchronised by the caller.
 */
#include "platform/services/StandInMobileAds.hpp"

#include "platform/runtime/Dispatcher.hpp"

#include <algorithm>

namespace platform {

class AdCommon;

// Owned jointly by the service and its ads, so an ad that outlives the service can still record
// calls and post answers.
struct StandInMobileAds::State {
    std::shared_ptr<Dispatcher> dispatcher;
    std::vector<std::string> calls;
    AdsInitializationStatus adapters = {{"StandInAdapter", AdapterState::Ready}};
    // Indexed by Kind: 0 for banners, 1 for interstitials. Zero means loads succeed, a positive
    // number counts the failures left, and a negative one never runs out.
    int failures[2] = {0, 0};
    std::string failMessage[2];
    // Weak, so this list does not keep an ad alive after its owners let go; expired entries stay
    // and are skipped by the searches below.
    std::vector<std::weak_ptr<AdCommon>> ads;

    // Decides a load's outcome when it is asked for; true for success.
    bool nextLoad(Kind kind, std::string& message)
    {
        // A reference, so the decrement is kept for the next load. With 2 set, two loads fail
        // while the count goes 2, 1, 0, and the third succeeds; -1 passes both tests below
        // unchanged and fails each time.
        int& left = failures[static_cast<int>(kind)];
        if (left == 0) return true;
        if (left > 0) --left;
        message = failMessage[static_cast<int>(kind)];
        return false;
    }
};

namespace {

const char* prefix(StandInMobileAds::Kind kind)
{
    return kind == StandInMobileAds::Kind::Banner ? "banner." : "interstitial.";
}

}  // namespace

// The part every stand-in ad shares: scripted loads answered through the dispatcher.
class AdCommon : public virtual AdObject, public std::enable_shared_from_this<AdCommon> {
public:
    AdCommon(std::shared_ptr<StandInMobileAds::State> state, StandInMobileAds::Kind kind)
        : _state(std::move(state)), _kind(kind)
    {}

    void load() override
    {
        // Recorded before the checks, so calls on a destroyed or already loading ad show up in the
        // record as well.
        record("load");
        // A load that is turned away here uses up no scripted failure and gets no answer of its
        // own.
        if (_destroyed || _loading) return;
        _loading = true;
        std::string message;
        const bool ok = _state->nextLoad(_kind, message);
        // A weak pointer lets the ad go while its answer is pending; in that case neither handler
        // runs.
        std::weak_ptr<AdCommon> weak = shared_from_this();
        _state->dispatcher->post([weak, ok, message] {
            auto self = weak.lock();
            // Checked again because destroy() may have been called between the request and this
            // answer.
            if (!self || self->_destroyed) return;
            // Both flags are set before the handlers run, so a failure handler can call load()
            // again at once and a success handler sees isLoaded() as true. The self pointer keeps
            // the ad alive even if a handler drops the last outside reference.
            self->_loading = false;
            self->_loaded = ok;
            if (ok && self->_onLoaded) self->_onLoaded();
            if (!ok && self->_onFailed) self->_onFailed(message);
        });
    }
    bool isLoaded() const override { return _loaded && !_destroyed; }
    void destroy() override
    {
        record("destroy");
        // Nothing resets this flag, so a destroyed ad cannot be loaded or shown again.
        _destroyed = true;
        _loaded = false;
        _visible = false;
    }
    void setOnLoaded(LoadedHandler handler) override { _onLoaded = std::move(handler); }
    void setOnFailedToLoad(FailedHandler handler) override { _onFailed = std::move(handler); }

    bool visible() const { return _visible && !_destroyed; }
    StandInMobileAds::Kind kind() const { return _kind; }

protected:
    void record(const std::string& call) { _state->calls.push_back(prefix(_kind) + call); }

    std::shared_ptr<StandInMobileAds::State> _state;
    StandInMobileAds::Kind _kind;
    bool _loading = false;
    bool _loaded = false;
    bool _destroyed = false;
    bool _visible = false;
    LoadedHandler _onLoaded;
    FailedHandler _onFailed;
};

namespace {

class StandInBanner final : public BannerAd, public AdCommon {
public:
    explicit StandInBanner(std::shared_ptr<StandInMobileAds::State> state)
        : AdCommon(std::move(state), StandInMobileAds::Kind::Banner)
    {}
    void show() override
    {
        record("show");
        // Does not depend on _loaded: a banner counts as visible even before a load has succeeded,
        // but not once destroyed.
        _visible = !_destroyed;
    }
    void hide() override
    {
        record("hide");
        _visible = false;
    }
};

class StandInInterstitial final : public InterstitialAd, public AdCommon {
public:
    explicit StandInInterstitial(std::shared_ptr<StandInMobileAds::State> state)
        : AdCommon(std::move(state), StandInMobileAds::Kind::Interstitial)
    {}
    void show() override
    {
        record("show");
        // Showing an interstitial that is not loaded is recorded but has no other effect.
        if (!isLoaded()) return;
        _loaded = false;  // an interstitial is shown once
        _visible = true;
    }
    void setOnClosed(std::function<void()> handler) override { _onClosed = std::move(handler); }

    void close()
    {
        // Cleared at once while the closed event is posted, so a second closeInterstitial() before
        // that event does not find this ad again.
        _visible = false;
        std::weak_ptr<AdCommon> weak = shared_from_this();
        _state->dispatcher->post([weak] {
            // The downcast is valid because the pointer came from this class; an expired weak
            // pointer gives null, which the next line tests.
            auto self = std::static_pointer_cast<StandInInterstitial>(weak.lock());
            if (self && !self->_destroyed && self->_onClosed) self->_onClosed();
        });
    }

private:
    std::function<void()> _onClosed;
};

}  // namespace

StandInMobileAds::StandInMobileAds(std::shared_ptr<Dispatcher> dispatcher) : _state(std::make_shared<State>())
{
    _state->dispatcher = std::move(dispatcher);
}

StandInMobileAds::~StandInMobileAds() = default;

void StandInMobileAds::initialize(std::function<void(const AdsInitializationStatus&)> onComplete)
{
    _state->calls.push_back("initialize");
    // Takes a copy of the adapters as they are now, so a later setAdapters() changes only later
    // initializations. The task does not use this object and can run after it is gone.
    _state->dispatcher->post([onComplete = std::move(onComplete), adapters = _state->adapters] {
        if (onComplete) onComplete(adapters);
    });
}

std::shared_ptr<BannerAd> StandInMobileAds::createBanner(std::string adUnitId, AdSize size, AdPosition position)
{
    // Indexed by the enumerator's value, so the order has to follow AdPosition.
    static const char* positions[] = {"top", "bottom", "center"};
    _state->calls.push_back("banner.create " + adUnitId + " " + std::to_string(size.width) + "x" +
                            std::to_string(size.height) + " " + positions[static_cast<int>(position)]);
    auto banner = std::make_shared<StandInBanner>(_state);
    // Registered so that bannerVisible() can find it; the caller holds the only owning pointer.
    _state->ads.push_back(std::static_pointer_cast<AdCommon>(banner));
    return banner;
}

std::shared_ptr<InterstitialAd> StandInMobileAds::createInterstitial(std::string adUnitId)
{
    _state->calls.push_back("interstitial.create " + adUnitId);
    auto ad = std::make_shared<StandInInterstitial>(_state);
    _state->ads.push_back(std::static_pointer_cast<AdCommon>(ad));
    return ad;
}

const std::vector<std::string>& StandInMobileAds::calls() const
{
    // A reference to the live record: later calls append to it and can invalidate iterators taken
    // from it.
    return _state->calls;
}

int StandInMobileAds::count(const std::string& call) const
{
    // Matches whole entries only. Create entries carry the unit id, so "banner.create" alone
    // counts 0.
    return static_cast<int>(std::count(_state->calls.begin(), _state->calls.end(), call));
}

void StandInMobileAds::setAdapters(AdsInitializationStatus adapters)
{
    _state->adapters = std::move(adapters);
}

void StandInMobileAds::failLoads(Kind kind, int times, std::string message)
{
    // Replaces what is left of an earlier script rather than adding to it, and 0 cancels it. Loads
    // already requested keep their outcome.
    _state->failures[static_cast<int>(kind)] = times;
    _state->failMessage[static_cast<int>(kind)] = std::move(message);
}

bool StandInMobileAds::bannerVisible() const
{
    return std::any_of(_state->ads.begin(), _state->ads.end(), [](const auto& weak) {
        auto ad = weak.lock();
        return ad && ad->kind() == Kind::Banner && ad->visible();
    });
}

bool StandInMobileAds::interstitialShowing() const
{
    return std::any_of(_state->ads.begin(), _state->ads.end(), [](const auto& weak) {
        auto ad = weak.lock();
        return ad && ad->kind() == Kind::Interstitial && ad->visible();
    });
}

bool StandInMobileAds::closeInterstitial()
{
    // Goes through the ads in creation order and closes one per call; with two showing, the older
    // goes first.
    for (const auto& weak : _state->ads) {
        auto ad = weak.lock();
        if (ad && ad->kind() == Kind::Interstitial && ad->visible()) {
            std::static_pointer_cast<StandInInterstitial>(ad)->close();
            return true;
        }
    }
    return false;
}

}  // namespace platform
