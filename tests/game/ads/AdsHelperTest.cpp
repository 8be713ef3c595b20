/*
 * Runs the banner, interstitial and composite helpers against an ads service that records its
 * calls as text, and checks those calls and what is visible. An interstitial's load result arrives
 * when the phone is stepped, and runFor moves the phone through the waits between retries. The
 * composite is tested first with scripted members, then with the real helpers together.
 */
#include "game/ads/CompositeAdsHelper.hpp"
#include "game/ads/InterstitialAdsHelper.hpp"
#include "game/ads/RectangleAdsControlSingleton.hpp"
#include "game/ads/RectangleAdsHelper.hpp"

#include "platform/runtime/AppHarness.hpp"
#include "platform/services/PhoneServices.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

using namespace MobileAdsSupport;
using namespace std::chrono_literals;
using platform::AppHarness;
using platform::LogLevel;
using platform::StandInMobileAds;

namespace {

class AdsHelperTest : public ::testing::Test {
protected:
    StandInMobileAds& ads() { return platform::PhoneServices::of(phone.context()).adsStandIn(); }
    // Counts the Info lines that begin with the failure text. rfind with position 0 can match at
    // the start alone, so it works as a prefix test, and its bool adds 0 or 1.
    std::size_t failureLines()
    {
        std::size_t n = 0;
        for (const auto& line : phone.log().lines(LogLevel::Info))
            n += line.rfind("InterstitialAd Can't Loaded.\n", 0) == 0;
        return n;
    }

    AppHarness phone;
    // Keeps the phone current for the whole test, since the helpers are not handed one. It must
    // stay declared after phone: members are destroyed in reverse order, so the scope ends while
    // its context still exists.
    platform::AppContext::Scope scope{phone.context()};
};

TEST_F(AdsHelperTest, BannerHelperBeforeTheHolderExistsShowsNothingAndStillSucceeds)
{
    // Success without a banner matters to the composite, which stops at the first member that
    // fails: false here would keep an interstitial listed after it from showing.
    RectangleAdsHelper helper;
    helper.Prepare();
    EXPECT_TRUE(helper.Show());
    helper.Destroy();
    EXPECT_TRUE(ads().calls().empty());
}

TEST_F(AdsHelperTest, HolderLoadsAHiddenMediumRectangleAndTheHelperShowsAndHidesIt)
{
    // The holder creates, loads and hides the banner by itself, before there is a helper; Show
    // then has only to make it visible.
    RectangleAdsControlSingleton::Create();
    EXPECT_EQ(ads().calls(),
              (std::vector<std::string>{"banner.create local-banner 300x250 bottom", "banner.load", "banner.hide"}));
    EXPECT_TRUE(phone.log().contains(LogLevel::Info, "レクタングル広告 準備完了"));
    phone.step();

    RectangleAdsHelper helper;
    EXPECT_TRUE(helper.Show());
    EXPECT_TRUE(ads().bannerVisible());
    helper.Destroy();
    EXPECT_FALSE(ads().bannerVisible());
    EXPECT_EQ(ads().count("banner.destroy"), 0);  // kept for the next game
}

TEST_F(AdsHelperTest, AnInterstitialThatNeverLoadsIsAskedAgainEveryFiveSeconds)
{
    // With -1 the loads go on failing for the whole test, as the four failures at the end show.
    ads().failLoads(StandInMobileAds::Kind::Interstitial, -1, "No fill.");
    InterstitialAdsHelper helper;
    helper.Prepare();
    helper.Prepare();  // a load is under way: nothing new
    EXPECT_EQ(ads().count("interstitial.create local-interstitial"), 1);
    EXPECT_EQ(ads().count("interstitial.load"), 1);

    // The first failure arrives with this step, and the wait for the retry starts from there.
    phone.step();
    EXPECT_EQ(failureLines(), 1u);
    EXPECT_TRUE(phone.log().contains(LogLevel::Info, "InterstitialAd Can't Loaded.\nNo fill."));
    // The retry is due 5 s after the failure: at 4.9 s there is still one load, at 5.1 s there are
    // two.
    phone.runFor(4900ms);
    EXPECT_EQ(ads().count("interstitial.load"), 1);
    phone.runFor(200ms);
    EXPECT_EQ(ads().count("interstitial.load"), 2);
    // From 5.1 s to 15.1 s, retries fall due at about 10 s and 15 s, which takes the loads from 2
    // to 4. Each of them has failed and left its line.
    phone.runFor(10s);
    EXPECT_EQ(ads().count("interstitial.load"), 4);
    EXPECT_EQ(failureLines(), 4u);
    EXPECT_FALSE(helper.Show());
}

TEST_F(AdsHelperTest, DestroyAndTheHelpersEndStopThePendingRetry)
{
    ads().failLoads(StandInMobileAds::Kind::Interstitial, -1);
    // Two helpers cover two ways to end: one is told to Destroy, the other is simply deleted. Both
    // have a failed load and a waiting retry by then.
    InterstitialAdsHelper destroyed;
    auto dropped = std::make_unique<InterstitialAdsHelper>();
    destroyed.Prepare();
    dropped->Prepare();
    phone.step();
    EXPECT_EQ(failureLines(), 2u);

    destroyed.Destroy();
    dropped.reset();
    EXPECT_EQ(ads().count("interstitial.destroy"), 2);
    // 20 s would leave room for several retries of each helper, so a count still at 2 shows that
    // neither wait survived.
    phone.runFor(20s);
    EXPECT_EQ(ads().count("interstitial.load"), 2);
    EXPECT_FALSE(destroyed.Show());
}

TEST_F(AdsHelperTest, ALoadedInterstitialShowsAndClosingReleasesIt)
{
    InterstitialAdsHelper helper;
    helper.Prepare();
    EXPECT_FALSE(helper.Show());  // not loaded yet
    phone.step();
    EXPECT_TRUE(helper.Show());
    EXPECT_TRUE(ads().interstitialShowing());

    ASSERT_TRUE(ads().closeInterstitial());
    // The helper learns of the closing during this step and releases the ad without a call to
    // Destroy. Show fails afterwards until a new ad is prepared and loaded.
    phone.step();
    EXPECT_EQ(ads().count("interstitial.destroy"), 1);
    EXPECT_FALSE(helper.Show());
    helper.Prepare();  // closed: a new ad may be prepared
    EXPECT_EQ(ads().count("interstitial.create local-interstitial"), 2);
}

// Records what it is asked and answers Show with a set value.
class ScriptedHelper final : public IAdsHelper {
public:
    // The members write to one shared list, which makes the order across them visible. Only the
    // pointer is kept, so the list must outlive the helpers.
    ScriptedHelper(std::string name, bool shows, std::vector<std::string>* calls)
        : _name(std::move(name)), _shows(shows), _calls(calls)
    {}
    void Prepare() override { _calls->push_back(_name + ".Prepare"); }
    bool Show() override
    {
        _calls->push_back(_name + ".Show");
        return _shows;
    }
    void Destroy() override { _calls->push_back(_name + ".Destroy"); }

private:
    std::string _name;
    bool _shows;
    std::vector<std::string>* _calls;
};

TEST(CompositeAdsHelper, CallsMembersInOrderAndStopsShowingAtTheFirstFailure)
{
    struct Case {
        bool first, second, third;
        bool shown;
        std::vector<std::string> showCalls;
    };
    // Each row gives the three answers, the expected result and the members asked. In the third
    // row b refuses, so c is not asked although it would have shown.
    const std::vector<Case> cases = {
        {true, true, true, true, {"a.Show", "b.Show", "c.Show"}},
        {false, true, true, false, {"a.Show"}},
        {true, false, true, false, {"a.Show", "b.Show"}},
        {true, true, false, false, {"a.Show", "b.Show", "c.Show"}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> calls;
        CompositeAdsHelper composite({std::make_shared<ScriptedHelper>("a", c.first, &calls),
                                      std::make_shared<ScriptedHelper>("b", c.second, &calls),
                                      std::make_shared<ScriptedHelper>("c", c.third, &calls)});
        composite.Prepare();
        EXPECT_EQ(calls, (std::vector<std::string>{"a.Prepare", "b.Prepare", "c.Prepare"}));
        // Emptied between the steps, so that each comparison sees the calls of one step alone.
        calls.clear();
        EXPECT_EQ(composite.Show(), c.shown);
        EXPECT_EQ(calls, c.showCalls);
        calls.clear();
        // Destroy reaches all three even where Show stopped early: in the second row b and c were
        // never shown, but they were prepared and have to be released.
        composite.Destroy();
        EXPECT_EQ(calls, (std::vector<std::string>{"a.Destroy", "b.Destroy", "c.Destroy"}));
    }
}

TEST_F(AdsHelperTest, BannerAndDueInterstitialFailTogetherWhenTheInterstitialHasNotLoaded)
{
    RectangleAdsControlSingleton::Create();
    ads().failLoads(StandInMobileAds::Kind::Interstitial, -1);
    CompositeAdsHelper resultAds({std::make_shared<RectangleAdsHelper>(), std::make_shared<InterstitialAdsHelper>()});
    resultAds.Prepare();
    phone.step();
    // The banner comes first in the list and is already visible when the interstitial refuses. The
    // composite reports failure but does not take the banner back, so Destroy is still needed to
    // hide it.
    EXPECT_FALSE(resultAds.Show());
    EXPECT_TRUE(ads().bannerVisible());
    resultAds.Destroy();
    EXPECT_FALSE(ads().bannerVisible());
    // Two retries would fall due within 10 s. The count stays at 1 because the composite passed
    // Destroy on to the interstitial helper, which ended its wait.
    phone.runFor(10s);
    EXPECT_EQ(ads().count("interstitial.load"), 1);
}

}  // namespace
