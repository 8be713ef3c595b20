#include "StartupFixture.hpp"
#include "foundation/PrefsKey.hpp"
#include "platform/services/PhoneServices.hpp"
#include "platform/storage/DataFolder.hpp"
#include "platform/storage/PhoneStorage.hpp"
#include "screens/boot/BackendLoginManager.hpp"

#include <fstream>

namespace screentest {
namespace {

class BootChainTest : public StartupFixture {
protected:
    platform::PhoneServices& Services() { return platform::PhoneServices::of(phone().harness.context()); }
    // Steps the phone until the scene is active and returns whether that happened, so that callers
    // can assert on it before reading anything further.
    bool ReachesScene(const std::string& name)
    {
        return phone().StepUntil([&] { return phone().activeScene() == name; });
    }
    // A first start through the wizard to the settled title; the account's uuid.
    std::string RegisterThroughWizard(const std::string& name = "alice")
    {
        phone().Start();
        // EXPECT is used because ASSERT can only return from a void function. After a failure the
        // test goes on, and the returned uuid may be empty.
        EXPECT_TRUE(phone().RunToTop(name));
        EXPECT_TRUE(phone().StepUntil([&] { return phone().TitleSettled(); }));
        return phone().prefs().getString(PrefsKey::UuidKey, "");
    }
};

TEST_F(BootChainTest, FirstStartWritesDefaultsCopiesTheBookAndOpensTheWizardWithoutRequests)
{
    phone().Start();
    ASSERT_TRUE(ReachesScene("Register"));
    auto& prefs = phone().prefs();
    // The fallback 99 differs from the expected values, so a key that was never written cannot
    // pass.
    EXPECT_EQ(prefs.getInt(PrefsKey::AvatarIdKey, 99), -1);
    EXPECT_EQ(prefs.getInt(PrefsKey::GenderIdKey, 99), -1);
    EXPECT_EQ(prefs.getInt(PrefsKey::CanPlaySoundKey, 99), 1);
    EXPECT_EQ(prefs.getInt(PrefsKey::RestViewInterstitialKey, 99), 2);
    // Set once registration is through, as the next test shows, and not by writing the defaults.
    EXPECT_FALSE(prefs.hasKey(PrefsKey::AlreadyInitKey));
    for (const char* file : {"jyoseki_pattern.csv", "jyoseki_level.csv", "jyoseki_compiled.csv"})
        EXPECT_TRUE(std::filesystem::exists(data.path() / "JyosekiCSV" / file)) << file;
    EXPECT_TRUE(Server().Calls().empty());
    EXPECT_TRUE(Services().backendStandIn().calls().empty());
    EXPECT_FALSE(phone().DialogOpen());
}

TEST_F(BootChainTest, FirstStartRegistersThenALaterStartLogsInAndOpensTheTitle)
{
    const std::string uuid = RegisterThroughWizard("alice");
    ASSERT_FALSE(uuid.empty());
    // Still 1 after the second start below, which shows that the later start logs in to the same
    // account and registers no new one.
    EXPECT_EQ(PlayerAccountCount(), 1);
    EXPECT_EQ(phone().prefs().getInt(PrefsKey::AlreadyInitKey, 0), 1);
    EXPECT_EQ(phone().prefs().getString(PrefsKey::AppVersionKey, ""), "1.11.0");
    EXPECT_FALSE(Services().dialogStandIn().top()) << "no thank-you on the first visit";
    ASSERT_EQ(Services().backendStandIn().calls().size(), 1u);
    EXPECT_EQ(Services().backendStandIn().calls()[0].customId, uuid);

    NewPhone().Start();
    ASSERT_TRUE(ReachesScene("Top"));
    EXPECT_TRUE(phone().StepUntil([&] { return phone().TitleSettled(); }));
    EXPECT_EQ(PlayerAccountCount(), 1);
    EXPECT_EQ(phone().prefs().getString(PrefsKey::UuidKey, ""), uuid);
    EXPECT_TRUE(phone().NoticeText().empty());
    // Fetched after NewPhone, so the single call counted here belongs to the second start.
    const auto& backend = Services().backendStandIn();
    ASSERT_EQ(backend.calls().size(), 1u);
    // The request asks for account creation on a later start too, when the account already exists.
    EXPECT_TRUE(backend.calls()[0].createAccount);
    EXPECT_EQ(backend.titleId(), "local-title");
    const auto events = Services().analyticsStandIn().events(PreBoot::BackendLoginManager::LoginEventName);
    ASSERT_EQ(events.size(), 1u);
    // The sizes are asserted before indexing, so a missing event or parameter ends the test
    // instead of reading past the end.
    ASSERT_EQ(events[0].parameters.size(), 1u);
    EXPECT_EQ(events[0].parameters[0].name, PreBoot::BackendLoginManager::PlayerIdParameterName);
    EXPECT_FALSE(std::get<std::string>(events[0].parameters[0].value).empty());
    EXPECT_TRUE(phone().harness.log().contains("Congratulations, you made your first successful API call!"));
}

// The server drops the token while the phone still holds it. The login is refused, one recovery
// call trades the stored password for a new token, and the title opens without a notice, so the
// player sees nothing of it. The refusal is still recorded as one analytics event.
TEST_F(BootChainTest, RefusedTokenIsRecoveredWithTheStoredPassword)
{
    const std::string uuid = RegisterThroughWizard();
    const std::string before = phone().prefs().getString(PrefsKey::TokenKey, "");
    Server().Hook("invalidate_token", {{"uuid", uuid}});

    NewPhone().Start();
    ASSERT_TRUE(ReachesScene("Top"));
    ASSERT_TRUE(phone().StepUntil([&] { return phone().TitleSettled(); }));
    EXPECT_TRUE(phone().NoticeText().empty());
    const std::string after = phone().prefs().getString(PrefsKey::TokenKey, "");
    EXPECT_FALSE(after.empty());
    EXPECT_NE(after, before);
    EXPECT_EQ(CallCount("users/recovery_token"), 1);
    EXPECT_EQ(Services().analyticsStandIn().events("unauthorized_error").size(), 1u);
}

TEST_F(BootChainTest, ALostKeyStartsOverAsADamagedFileDoesAndTheKeyBackBringsTheAccountBack)
{
    // Registration also stores the password that the recovery depends on.
    const std::string uuid = RegisterThroughWizard();
    const std::filesystem::path keyFile = data.path() / platform::PreferencesStore::kKeyFileName;
    const std::string key = platform::readWholeFile(keyFile).value();
    std::filesystem::remove(keyFile);
    // Registering has already logged in, so the check below compares with this count and not with
    // zero.
    const int logins = CallCount("users/login");

    NewPhone().Start();
    ASSERT_TRUE(ReachesScene("Register"));
    EXPECT_TRUE(phone().harness.log().contains(platform::LogLevel::Warning,
                                               "Protected preferences do not open (the key file was missing;"));
    // The stored values count as absent while they cannot be opened, which sends the start to the
    // wizard. They are not destroyed: the same uuid is readable once the key is back.
    EXPECT_FALSE(phone().prefs().hasKey(PrefsKey::UuidKey));
    EXPECT_EQ(CallCount("users/login"), logins) << "no login with credentials that cannot open";

    // The temporary stream closes at the end of this statement, so the key is on disk before the
    // next phone reads it. Truncating replaces whatever key file the start in between may have
    // left.
    std::ofstream(keyFile, std::ios::trunc) << key;
    NewPhone().Start();
    ASSERT_TRUE(ReachesScene("Top"));
    ASSERT_TRUE(phone().StepUntil([&] { return phone().TitleSettled(); }));
    EXPECT_EQ(phone().prefs().getString(PrefsKey::UuidKey, ""), uuid);
    EXPECT_TRUE(phone().NoticeText().empty());
    EXPECT_EQ(CallCount("users/recovery_token"), 0) << "the old token opens again";
}

TEST_F(BootChainTest, MaintenanceHoldsTheStartUntilARetryFindsTheServiceOpen)
{
    // With an account in place the start can end in Top once maintenance is over; without one it
    // would end in Register.
    RegisterThroughWizard();
    Server().Hook("maintenance",
                  {{"isMaintenance", "true"}, {"title", "メンテナンス"}, {"message", "ただいま作業中です"}});
    NewPhone().Start();
    ASSERT_TRUE(phone().StepUntil([&] { return phone().DialogOpen(); }));
    EXPECT_EQ(phone().DialogTitle(), "メンテナンス");
    EXPECT_EQ(phone().DialogMessage(), "ただいま作業中です");
    EXPECT_FALSE(phone().ui().isActive("Dialogs/SingleGuard"));
    EXPECT_FALSE(phone().Loading());

    // Still under maintenance: the dialog again (the local server may answer the retry within the
    // press's own frame), nothing else.
    ASSERT_TRUE(phone().PressDialog());
    ASSERT_TRUE(phone().StepUntil([&] { return phone().DialogOpen(); }));
    EXPECT_EQ(phone().activeScene(), "Boot");
    EXPECT_EQ(CallCount("users/login"), 1) << "only the first start's title logged in";

    // Changed before the press, because the press itself triggers the next check.
    Server().Hook("maintenance", {{"isMaintenance", "false"}});
    ASSERT_TRUE(phone().PressDialog());
    ASSERT_TRUE(ReachesScene("Top"));
}

// The app is version 1.11.0. A latest version of 1.12.0 is newer and leads to the store; "1.11"
// has too few parts and "1.x.0" a part that is no number, and both count as a server error.
TEST_F(BootChainTest, VersionDialogsStopTheStart)
{
    struct Case {
        const char* latest;
        const char* title;
        bool opensStore;
    };
    for (const Case& c : {Case{"1.12.0", "お知らせ", true}, Case{"1.11", "Server Error", false},
                          Case{"1.x.0", "Server Error", false}}) {
        // Each case gets a new phone, so the opened addresses counted below come from that case
        // alone.
        Server().Hook("maintenance", {{"android_latest_version", c.latest}});
        NewPhone().Start();
        ASSERT_TRUE(phone().StepUntil([&] { return phone().DialogOpen(); })) << c.latest;
        EXPECT_EQ(phone().DialogTitle(), c.title) << c.latest;
        phone().PressDialog();
        // Gives the press a moment to take effect before its result is read.
        phone().StepFor(0.1);
        EXPECT_EQ(phone().harness.context().app().openedUrls().size(), c.opensStore ? 1u : 0u) << c.latest;
        // The store page leaves the app where it is; the server error quits it.
        EXPECT_EQ(phone().activeScene(), c.opensStore ? "Boot" : "") << c.latest;
    }
    // An older latest version never blocks.
    Server().Hook("maintenance", {{"android_latest_version", "1.9.0"}});
    // Parts are compared as numbers: 9 is below 11, although as text "1.9.0" would sort after
    // "1.11.0". No account was registered in this test, so the open way leads to Register.
    NewPhone().Start();
    EXPECT_TRUE(ReachesScene("Register"));
}

TEST_F(BootChainTest, UnreadableStateFileShowsTheNetworkDialogAndRetries)
{
    // A body that cannot be parsed and, further down, a missing file must both end in the network
    // dialog. Each press checks again, so the server is changed before the press, and Reset
    // finally lets the start through.
    Server().Hook("maintenance", {{"body", "<html>"}});
    phone().Start();
    ASSERT_TRUE(phone().StepUntil([&] { return phone().DialogOpen(); }));
    EXPECT_EQ(phone().DialogTitle(), "NetworkError");
    EXPECT_EQ(phone().DialogMessage(), "サーバとの通信に失敗しました。");
    Server().Hook("maintenance", {{"remove", "true"}});
    ASSERT_TRUE(phone().PressDialog());
    ASSERT_TRUE(phone().StepUntil([&] { return phone().DialogOpen(); })) << "a missing file: the same dialog";
    EXPECT_EQ(phone().DialogTitle(), "NetworkError");
    Server().Reset();
    ASSERT_TRUE(phone().PressDialog());
    EXPECT_TRUE(ReachesScene("Register"));
}

// The check asks which account values the server lacks. If a refusal were read as "all of them",
// the start would save a password and an OS version again; the two zero counts rule that out, and
// the title still opens.
TEST_F(BootChainTest, RefusedCheckIsNotReadAsEverythingMissing)
{
    RegisterThroughWizard();
    Server().Inject("users/have_need_param", "failed");
    NewPhone().Start();
    ASSERT_TRUE(ReachesScene("Top"));
    EXPECT_TRUE(phone().harness.log().contains("CheckParameter Request Failed."));
    EXPECT_EQ(CallCount("users/save_password"), 0);
    EXPECT_EQ(CallCount("users/save_os_ver"), 0);
}

TEST_F(BootChainTest, AnAbandonedConfirmationKeepsTheAccountAndTheNextStartRepairsThePassword)
{
    // The confirmation fails and the app goes away while its dialog waits.
    Server().Inject("users/correct_password", "failed", 2);
    phone().Start();
    // The condition also drives the wizard: on a step with neither loading nor a dialog it answers
    // the current page, and it ends the wait when the failure dialog opens.
    ASSERT_TRUE(phone().StepUntil([&] {
        if (!phone().Loading() && !phone().DialogOpen()) phone().AnswerWizardStep("bob");
        return phone().DialogOpen();
    }));
    EXPECT_EQ(phone().DialogTitle(), "Network Error");
    // This reference belongs to the first phone. The three values are copied into strings here
    // because they are compared after later starts.
    auto& prefs = phone().prefs();
    const std::string uuid = prefs.getString(PrefsKey::UuidKey, "");
    const std::string token = prefs.getString(PrefsKey::TokenKey, "");
    const std::string pass = prefs.getString(PrefsKey::RecoveryPasswordKey, "");
    ASSERT_FALSE(uuid.empty());
    ASSERT_FALSE(pass.empty()) << "the password the server holds is kept before its confirmation";

    // Refused saves of a new password store nothing.
    for (const char* fault : {"failed", "500"}) {
        // Both a refusal in the answer and an HTTP error must leave the stored token and password
        // as they were, and neither may keep the title from opening.
        Server().Inject("users/save_password", fault);
        NewPhone().Start();
        ASSERT_TRUE(ReachesScene("Top")) << fault;
        ASSERT_TRUE(phone().StepUntil([&] { return phone().TitleSettled(); })) << fault;
        EXPECT_EQ(phone().prefs().getString(PrefsKey::TokenKey, ""), token) << fault;
        EXPECT_EQ(phone().prefs().getString(PrefsKey::RecoveryPasswordKey, ""), pass) << fault;
    }
    // One attempt for each of the two starts: a refused save is not repeated within the same
    // start.
    EXPECT_EQ(CallCount("users/save_password"), 2);

    // Saved but not confirmed: the new token stays, the new password is dropped.
    Server().Inject("users/correct_password", "500");
    NewPhone().Start();
    ASSERT_TRUE(ReachesScene("Top"));
    ASSERT_TRUE(phone().StepUntil([&] { return phone().TitleSettled(); }));
    // The save went through but its confirmation did not, so the phone still holds the first
    // password and the next start has to try again.
    EXPECT_EQ(phone().prefs().getString(PrefsKey::RecoveryPasswordKey, ""), pass);

    // No fault is injected this time: the new password is saved, confirmed and only then stored,
    // so it differs from the first one.
    NewPhone().Start();
    ASSERT_TRUE(ReachesScene("Top"));
    ASSERT_TRUE(phone().StepUntil([&] { return phone().TitleSettled(); }));
    EXPECT_TRUE(phone().harness.log().contains("Password Correct."));
    EXPECT_NE(phone().prefs().getString(PrefsKey::RecoveryPasswordKey, ""), pass);
    EXPECT_TRUE(phone().NoticeText().empty()) << "the title's login works with what was stored";
    // All these starts worked on the account made by the first one.
    EXPECT_EQ(PlayerAccountCount(), 1);
}

}  // namespace
}  // namespace screentest
