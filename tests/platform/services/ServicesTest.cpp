#include "platform/services/PhoneServices.hpp"

#include "platform/runtime/AppHarness.hpp"
#include "platform/storage/DataFolder.hpp"
#include "platform/task/CancellationToken.hpp"
#include "tests/support/TempFolder.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>

using namespace platform;

namespace fs = std::filesystem;

namespace {

// The token comes by value so that the coroutine frame owns it across the suspension. The service
// and both outputs stay the caller's and must live until the task ends.
Task<void> checkInto(Analytics& analytics, CancellationToken token, std::optional<DependencyStatus>* out,
                     bool* canceled)
{
    try {
        *out = co_await analytics.checkAndFixDependencies(std::move(token));
    } catch (const OperationCanceledException&) {
        *canceled = true;
    }
}

TEST(Analytics, EventsAreRecordedAndWrittenAsJsonLines)
{
    const testsupport::TempFolder folder{"services"};
    // Nothing here creates this subfolder, so the read below succeeds only if the service makes
    // it.
    const fs::path state = folder.path() / "state";
    AppHarness phone;
    auto& services = PhoneServices::install(phone.context(), state);
    services.analytics().logEvent("unauthorized_error", {AnalyticsParameter::text("Uuid", "u-1")});
    // Covers both number kinds and a name outside ASCII. The line in the file keeps the parameters
    // in this order, writes 12 and 1523.5 unquoted and leaves the Japanese text unescaped.
    services.analytics().logEvent("EndWithTimeNotStop",
                                  {AnalyticsParameter::integer("Turn", 12), AnalyticsParameter::number("Rate", 1523.5),
                                   AnalyticsParameter::text("名前", "たろう")});
    services.analytics().logEvent(Analytics::kLevelStartEvent);

    const auto events = services.analyticsStandIn().events();
    // An assertion that stops the test, since events[1] is indexed next.
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[1].name, "EndWithTimeNotStop");
    EXPECT_EQ(std::get<std::int64_t>(events[1].parameters[0].value), 12);
    EXPECT_EQ(services.analyticsStandIn().events("unauthorized_error").size(), 1u);
    // Read while the services are still alive and without any flush call, so each event has to
    // reach the file as it is logged. An event without parameters still gets an empty object.
    EXPECT_EQ(readWholeFile(state / "analytics.jsonl").value_or(""),
              "{\"event\":\"unauthorized_error\",\"parameters\":{\"Uuid\":\"u-1\"}}\n"
              "{\"event\":\"EndWithTimeNotStop\",\"parameters\":{\"Turn\":12,\"Rate\":1523.5,\"名前\":\"たろう\"}}\n"
              "{\"event\":\"level_start\",\"parameters\":{}}\n");
    fs::remove_all(state);
}

TEST(Analytics, TheDependencyCheckAnswersFromAnotherThreadAndResumesOnTheMain)
{
    AppHarness phone;
    auto& analytics = PhoneServices::of(phone.context()).analyticsStandIn();
    analytics.setDependencyStatus(DependencyStatus::UnavailableUpdateRequired);
    std::optional<DependencyStatus> status;
    bool canceled = false;
    Task<void> check = phone.run([&] { return checkInto(analytics, {}, &status, &canceled); });
    // The answer comes from another thread, so the number of frames it takes is unknown. The loop
    // steps the phone every millisecond and gives up after ten seconds, so a lost answer fails the
    // test instead of hanging it.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!status && std::chrono::steady_clock::now() < deadline) {
        phone.step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(status.has_value());
    EXPECT_EQ(*status, DependencyStatus::UnavailableUpdateRequired);
    EXPECT_EQ(toString(*status), "UnavailableUpdateRequired");

    CancellationSource source;
    std::optional<DependencyStatus> never;
    // Cancelled before the check begins, so a single step is enough for the exception to reach
    // checkInto. The output stays empty, yet the count of 2 below shows that a cancelled check is
    // counted too.
    source.cancel();
    Task<void> cancelled = phone.run([&] { return checkInto(analytics, source.token(), &never, &canceled); });
    phone.step();
    EXPECT_TRUE(canceled);
    EXPECT_FALSE(never.has_value());
    EXPECT_EQ(analytics.dependencyChecks(), 2);
}

TEST(PushMessaging, HandlersRunOnTheServiceThreadAndCanBeAddedFromAnyThread)
{
    StandInPushMessaging push;
    std::atomic<int> tokens = 0;
    std::string from;
    // Written on the handler thread and read here without a lock. That works only because a
    // deliver call returns after its handlers have run, which the checks straight after each call
    // rely on.
    std::thread::id handlerThread;
    PushMessaging::HandlerId tokenHandler = 0;
    // Joining at once makes sure tokenHandler is written before removeHandler uses it. The inner
    // handler outlives this thread, but it captures only the test's own counter.
    std::thread([&] { tokenHandler = push.addTokenReceived([&](const std::string&) { ++tokens; }); }).join();
    push.addMessageReceived([&](const PushMessage& m) {
        from = m.from;
        handlerThread = std::this_thread::get_id();
    });
    push.deliverToken("secret-registration-token");
    push.deliverMessage({"sender-42"});
    EXPECT_EQ(tokens, 1);
    EXPECT_EQ(from, "sender-42");
    // A default thread id would pass this check as well; it is the sender check above that proves
    // the handler ran.
    EXPECT_NE(handlerThread, std::this_thread::get_id());
    // Removal goes by the id handed out on the other thread. The next token leaves the counter at
    // 1, and the message handler is the one still counted.
    push.removeHandler(tokenHandler);
    push.deliverToken("again");
    EXPECT_EQ(tokens, 1);
    EXPECT_EQ(push.handlerCount(), 1u);
}

TEST(MobileAds, InitialisationAndBannerAnswerInALaterFrame)
{
    AppHarness phone;
    auto& ads = PhoneServices::of(phone.context()).adsStandIn();
    ads.setAdapters({{"one", AdapterState::NotReady}, {"two", AdapterState::Ready}});
    std::vector<std::string> seen;
    ads.initialize([&](const AdsInitializationStatus& status) {
        for (const auto& adapter : status)
            seen.push_back(adapter.name + (adapter.state == AdapterState::Ready ? " ready" : " not ready"));
    });
    // The callback may not run inside initialize(); the step below delivers it, with the adapters
    // in the order they were set.
    EXPECT_TRUE(seen.empty());
    phone.step();
    EXPECT_EQ(seen, (std::vector<std::string>{"one not ready", "two ready"}));

    auto banner = ads.createBanner("banner-unit", AdSize::mediumRectangle(), AdPosition::Bottom);
    int loaded = 0;
    banner->setOnLoaded([&] { ++loaded; });
    banner->load();
    // Hidden while the load is still pending: the load completes and reports once, but must not
    // bring the banner back on screen. Only show() does that.
    banner->hide();
    phone.step();
    EXPECT_EQ(loaded, 1);
    EXPECT_TRUE(banner->isLoaded());
    EXPECT_FALSE(ads.bannerVisible());
    banner->show();
    EXPECT_TRUE(ads.bannerVisible());
    banner->destroy();
    EXPECT_FALSE(ads.bannerVisible());
    // The record holds the calls in order, with the unit, size and position of the banner. Setting
    // adapters or a callback and asking isLoaded() leave no entry.
    EXPECT_EQ(ads.calls(),
              (std::vector<std::string>{"initialize", "banner.create banner-unit 300x250 bottom", "banner.load",
                                        "banner.hide", "banner.show", "banner.destroy"}));
}

TEST(MobileAds, InterstitialFailuresShowsAndClose)
{
    AppHarness phone;
    auto& ads = PhoneServices::of(phone.context()).adsStandIn();
    // Makes just the next interstitial load fail, so the load after that one succeeds.
    ads.failLoads(StandInMobileAds::Kind::Interstitial, 1, "No fill.");
    auto ad = ads.createInterstitial("interstitial-unit");
    std::vector<std::string> events;
    ad->setOnFailedToLoad([&](const std::string& message) { events.push_back("failed " + message); });
    ad->setOnLoaded([&] { events.push_back("loaded"); });
    ad->setOnClosed([&] { events.push_back("closed"); });

    // Two calls give a single "failed" event, and the second does not use up a further answer.
    // Both are still recorded, which is why the count below is 3: these two and the later
    // successful one.
    ad->load();
    ad->load();  // one load at a time
    phone.step();
    ad->show();  // not loaded: nothing shows
    EXPECT_FALSE(ads.interstitialShowing());
    ad->load();
    phone.step();
    ad->show();
    EXPECT_TRUE(ads.interstitialShowing());
    // Showing uses the ad up, so another show would need another load.
    EXPECT_FALSE(ad->isLoaded());
    // True when there was an ad to close, false the second time. The closed event itself waits for
    // the next step.
    EXPECT_TRUE(ads.closeInterstitial());
    EXPECT_FALSE(ads.closeInterstitial());
    phone.step();
    EXPECT_EQ(events, (std::vector<std::string>{"failed No fill.", "loaded", "closed"}));
    EXPECT_EQ(ads.count("interstitial.load"), 3);

    // A destroyed ad hears nothing more.
    ad->load();
    // Destroyed between the load and the step that would answer it, so the list stays at three
    // events.
    ad->destroy();
    phone.step();
    EXPECT_EQ(events.size(), 3u);
}

// Runs the two calls in sequence and logs each answer as it arrives, so the log shows how far the
// flow got.
Task<void> reviewInto(InAppReview& review, std::vector<std::string>* log)
{
    const ReviewFlowRequest request = co_await review.requestReviewFlow();
    log->push_back("request " + std::string(toString(request.error)));
    // A failed request carries no info; leaving here avoids reading an empty value and launching
    // without a request.
    if (!request.info) co_return;
    const ReviewErrorCode launched = co_await review.launchReviewFlow(*request.info);
    log->push_back("launch " + std::string(toString(launched)));
}

// Launches without a request first, so that a test can pass an info the service never handed out.
Task<void> launchInto(InAppReview& review, ReviewInfo info, std::optional<ReviewErrorCode>* out)
{
    *out = co_await review.launchReviewFlow(info);
}

TEST(InAppReview, RequestThenLaunchEachAnsweredLater)
{
    AppHarness phone;
    auto& review = PhoneServices::of(phone.context()).reviewStandIn();
    std::vector<std::string> log;
    Task<void> first = phone.run([&] { return reviewInto(review, &log); });
    EXPECT_TRUE(log.empty());
    // Three frames are enough for both answers, the launch being started only when the request has
    // resumed.
    phone.step(3);
    EXPECT_EQ(log, (std::vector<std::string>{"request NoError", "launch NoError"}));

    log.clear();
    review.setRequestError(ReviewErrorCode::NetworkError);
    Task<void> second = phone.run([&] { return reviewInto(review, &log); });
    phone.step(3);
    // The flow ended after its request: two requests are counted, but the single launch is the one
    // from the first run.
    EXPECT_EQ(log, (std::vector<std::string>{"request NetworkError"}));
    EXPECT_EQ(review.requests(), 2);
    EXPECT_EQ(review.launches().size(), 1u);

    std::optional<ReviewErrorCode> bogus;
    Task<void> third = phone.run([&] { return launchInto(review, ReviewInfo{999}, &bogus); });
    phone.step(2);
    // An optional without a value differs from any error code, so this also fails if no answer
    // came.
    EXPECT_EQ(bogus, ReviewErrorCode::InvalidRequest);
}

TEST(BackendLogin, StablePlayerIdsPerTitleAndInjectedFailures)
{
    AppHarness phone;
    auto& backend = PhoneServices::of(phone.context()).backendStandIn();
    std::vector<std::string> answers;
    // Each login adds one entry, success or failure, so the index in answers is the order of the
    // calls.
    auto login = [&](const std::string& id, bool create) {
        backend.loginWithCustomId(
            id, create, [&](const BackendLoginResult& r) { answers.push_back("ok " + r.playerId); },
            [&](const BackendError& e) { answers.push_back("failed " + e.reportText); });
    };
    login("uuid-1", true);  // not configured yet
    // From here on the answers at index 1 to 5 are: uuid-1 created, uuid-2 created with another
    // id, uuid-1 found again without create, uuid-3 refused because it is unknown and may not be
    // created, and an injected failure that hits even the known uuid-1.
    backend.configure("local-title");
    login("uuid-1", true);
    login("uuid-2", true);
    login("uuid-1", false);
    login("uuid-3", false);
    backend.failLogins(1, "Service down");
    login("uuid-1", true);
    EXPECT_TRUE(answers.empty());
    phone.step();
    ASSERT_EQ(answers.size(), 6u);
    EXPECT_EQ(answers[0], "failed The title id is not set.");
    // rfind with position 0 looks at the start only, so this is a test for the prefix.
    EXPECT_EQ(answers[1].rfind("ok ", 0), 0u);
    EXPECT_NE(answers[2], answers[1]);
    EXPECT_EQ(answers[3], answers[1]);
    EXPECT_EQ(answers[4].rfind("failed ", 0), 0u);
    EXPECT_EQ(answers[5], "failed Service down");
    // Refused logins are recorded as well. Index 1 is the first call after configure() and so the
    // first with a title id.
    EXPECT_EQ(backend.calls().size(), 6u);
    EXPECT_EQ(backend.calls()[1].titleId, "local-title");
}

TEST(PhoneServices, EachPhoneHasItsOwnAndTheVibratorLogs)
{
    AppHarness alice("alice"), bob("bob");
    auto& a = PhoneServices::of(alice.context());
    // Addresses are compared because repeated lookups must give the same object, not an equal one.
    EXPECT_EQ(&a, &PhoneServices::of(alice.context()));
    EXPECT_NE(&a, &PhoneServices::of(bob.context()));
    // current() has no phone argument; running inside alice is what makes it find her services.
    alice.run([] { PhoneServices::current().vibrator().vibrate(200); });
    EXPECT_EQ(a.vibratorStandIn().requests(), (std::vector<std::int64_t>{200}));
    EXPECT_TRUE(alice.log().contains("Vibrate 200 ms"));
    EXPECT_FALSE(bob.log().contains("Vibrate"));
    a.crashReporter().log("Here's some debug information");
    EXPECT_EQ(a.crashReporterStandIn().lines().size(), 1u);
}

}  // namespace
