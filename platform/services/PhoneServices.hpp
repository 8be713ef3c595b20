#pragma once
// One phone's outside services, kept in its slots: analytics, crash reports,
// push messaging, ads, in-app review, the game-backend login, the native
// dialog and the vibrator. Each is reached through its interface; the
// stand-ins behind them are reachable too, for tests to script and inspect.
// (Opening a URL, the store page and internet reachability are the phone's
// AppInfo.)

#include "platform/services/Analytics.hpp"
#include "platform/services/BackendLogin.hpp"
#include "platform/services/CrashReporter.hpp"
#include "platform/services/InAppReview.hpp"
#include "platform/services/MobileAds.hpp"
#include "platform/services/NativeDialog.hpp"
#include "platform/services/PushMessaging.hpp"
#include "platform/services/StandInAnalytics.hpp"
#include "platform/services/StandInMobileAds.hpp"
#include "platform/services/StandInNativeDialog.hpp"
#include "platform/services/Vibrator.hpp"

#include <filesystem>

namespace platform {

class AppContext;

class PhoneServices {
public:
    // Analytics events also go to stateDir/analytics.jsonl unless stateDir is empty.
    PhoneServices(AppContext& context, std::filesystem::path stateDir);
    PhoneServices(const PhoneServices&) = delete;
    PhoneServices& operator=(const PhoneServices&) = delete;

    // Replaces the phone's services.
    static PhoneServices& install(AppContext& context, std::filesystem::path stateDir);
    // The phone's services; made on first use without an event file.
    static PhoneServices& of(AppContext& context);
    static PhoneServices& current();

    Analytics& analytics() { return _analytics; }
    CrashReporter& crashReporter() { return _crash; }
    PushMessaging& push() { return _push; }
    MobileAds& ads() { return _ads; }
    InAppReview& review() { return _review; }
    BackendLogin& backend() { return _backend; }
    NativeDialogService& dialog() { return _dialog; }
    Vibrator& vibrator() { return _vibrator; }

    StandInAnalytics& analyticsStandIn() { return _analytics; }
    StandInCrashReporter& crashReporterStandIn() { return _crash; }
    StandInPushMessaging& pushStandIn() { return _push; }
    StandInMobileAds& adsStandIn() { return _ads; }
    StandInInAppReview& reviewStandIn() { return _review; }
    StandInBackendLogin& backendStandIn() { return _backend; }
    StandInNativeDialog& dialogStandIn() { return _dialog; }
    StandInVibrator& vibratorStandIn() { return _vibrator; }

private:
    StandInAnalytics _analytics;
    StandInCrashReporter _crash;
    StandInPushMessaging _push;
    StandInMobileAds _ads;
    StandInInAppReview _review;
    StandInBackendLogin _backend;
    StandInNativeDialog _dialog;
    StandInVibrator _vibrator;
};

}  // namespace platform
