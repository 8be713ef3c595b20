/*
 * Drives the title screen of a simulated phone against the suite's local server and checks what it
 * shows, stores and logs. Most tests register a player, let the title settle, then change a stored
 * preference or the server's answers and start or use the app again. A new phone works on the same
 * folders, so a preference must be saved before the restart to reach it. Outcomes that take time
 * are awaited by stepping until a condition holds; absences are checked after a fixed stretch of
 * steps.
 */
#include "StartupFixture.hpp"
#include "foundation/FormatError.hpp"
#include "foundation/PrefsKey.hpp"
#include "foundation/SceneNames.hpp"
#include "platform/runtime/AppContext.hpp"
#include "platform/runtime/Scene.hpp"
#include "platform/services/PhoneServices.hpp"
#include "platform/ui/Animator.hpp"
#include "screens/top/TopProcess.hpp"
#include "screens/top/TopViewer.hpp"

namespace screentest {
namespace {

class TitleTest : public StartupFixture {
protected:
    // Looked up through the current phone at each call, so a reference taken before NewPhone()
    // must not be used after it.
    platform::PhoneServices& Services() { return platform::PhoneServices::of(phone().harness.context()); }
    bool Settled()
    {
        return phone().StepUntil([&] { return phone().TitleSettled(); });
    }
    // Returns void because ASSERT_TRUE leaves its function with a plain return.
    void RegisterAndSettle()
    {
        phone().Start();
        ASSERT_TRUE(phone().RunToTop("henry"));
        ASSERT_TRUE(Settled());
    }
    // The account lives in the folders and on the server, so no second registration is needed.
    void Restart()
    {
        NewPhone().Start();
        ASSERT_TRUE(Settled());
    }
};

TEST(CompareVersionTest, PartsCompareAsNumbersAndMissingPartsCountAsZero)
{
    struct Case {
        const char* a;
        const char* b;
        int expected;
    };
    // As text "1.10" sorts before "1.9"; as numbers 10 beats 9, hence 1. "1.2" against "1.2.0"
    // gives 0, since the absent third part counts as 0.
    for (const Case& c :
         {Case{"1.10", "1.9", 1}, Case{"1.2", "1.2.0", 0}, Case{"1.2.1", "1.2", 1}, Case{"0", "1.11", -1},
          Case{"1.11.0", "1.11.0", 0}, Case{"1.12.0", "1.11.0", 1}, Case{"2", "10", -1}}) {
        EXPECT_EQ(Top::TopProcess::CompareVersion(c.a, c.b), c.expected) << c.a << " vs " << c.b;
    }
    // "1..2" has an empty middle part, and "1.2a" must throw rather than be read as 1.2 up to the
    // letter.
    for (const char* bad : {"1.x", "1..2", "", "1.2a"})
        EXPECT_THROW(Top::TopProcess::CompareVersion(bad, "1.0"), FormatError) << bad;
}

TEST_F(TitleTest, AVersionBumpShowsTheThankYouOnceAndAsksForAReview)
{
    RegisterAndSettle();
    // 1.10.0 is below the running 1.11.0, which makes the next start count as an update.
    phone().prefs().setString(PrefsKey::AppVersionKey, "1.10.0");
    phone().prefs().save();

    Restart();
    auto& dialog = Services().dialogStandIn();
    const auto shown = dialog.waitForDialog();
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->title, "アップデート\nありがとうございます");
    EXPECT_FALSE(shown->cancelable);
    EXPECT_EQ(shown->positiveText, "OK");
    EXPECT_FALSE(shown->negativeText);
    EXPECT_FALSE(dialog.pressBack()) << "the back key does not close it";
    // The new version is stored while the dialog is still open, so the thanks do not depend on OK
    // being pressed to stay a single event.
    EXPECT_EQ(phone().prefs().getString(PrefsKey::AppVersionKey, ""), "1.11.0");
    ASSERT_TRUE(dialog.pressPositive());
    ASSERT_TRUE(phone().StepUntil([&] { return phone().harness.log().contains(">>> AndroidReviewRequest() END"); }));
    EXPECT_TRUE(phone().harness.log().contains(">>> AndroidReviewRequest() BEGIN"));

    Restart();
    // A dialog could still open after the title settles, so the phone steps on before its absence
    // is checked.
    phone().StepFor(0.3);
    EXPECT_FALSE(Services().dialogStandIn().top()) << "once only";

    // A downgrade shows nothing and keeps the stored version.
    phone().prefs().setString(PrefsKey::AppVersionKey, "1.12.0");
    phone().prefs().save();
    Restart();
    phone().StepFor(0.3);
    EXPECT_FALSE(Services().dialogStandIn().top());
    EXPECT_EQ(phone().prefs().getString(PrefsKey::AppVersionKey, ""), "1.12.0");
}

TEST_F(TitleTest, AFirstRegistrationThatNeverReachedTheTitleIsNotThankedForAnUpdate)
{
    // The app goes away on the wizard's completion view, before its final button.
    phone().Start();
    // Answers one wizard step at a time. The check for the completion view comes first, so its
    // final button is never pressed here.
    ASSERT_TRUE(phone().StepUntil([&] {
        if (phone().ui().isActive("Wizard/Check/Done")) return true;
        phone().AnswerWizardStep("ivy");
        return false;
    }));
    Restart();
    phone().StepFor(0.3);
    EXPECT_FALSE(Services().dialogStandIn().top()) << "a new install, not an update";
    // The version is stored even without a dialog, which gives the next update something to be
    // compared with.
    EXPECT_EQ(phone().prefs().getString(PrefsKey::AppVersionKey, ""), phone().harness.context().app().version());
}

TEST_F(TitleTest, AFailedReviewRequestIsLoggedAndAnUnreadableStoredVersionShowsNothing)
{
    RegisterAndSettle();
    // CompareVersion throws on "1.x"; the start has to survive that, stay silent and leave the
    // stored text alone.
    phone().prefs().setString(PrefsKey::AppVersionKey, "1.x");
    phone().prefs().save();
    Restart();
    phone().StepFor(0.3);
    EXPECT_FALSE(Services().dialogStandIn().top());
    EXPECT_EQ(phone().prefs().getString(PrefsKey::AppVersionKey, ""), "1.x");

    phone().prefs().setString(PrefsKey::AppVersionKey, "1.0.0");
    phone().prefs().save();
    NewPhone();
    Services().reviewStandIn().setRequestError(platform::ReviewErrorCode::NetworkError);
    phone().Start();
    ASSERT_TRUE(Settled());
    ASSERT_TRUE(Services().dialogStandIn().waitForDialog());
    ASSERT_TRUE(Services().dialogStandIn().pressPositive());
    ASSERT_TRUE(phone().StepUntil(
        [&] { return phone().harness.log().contains(platform::LogLevel::Error, ">>> NetworkError"); }));
    EXPECT_FALSE(phone().harness.log().contains(">>> AndroidReviewRequest() END"));
}

TEST_F(TitleTest, AFailedLoginShowsTheNoticeAndLeavesTheScreenUsable)
{
    RegisterAndSettle();
    // Injected before the start because the login runs during it, without any press.
    Server().Inject("users/login", "500", 2);
    NewPhone().Start();
    ASSERT_TRUE(phone().StepUntil([&] { return phone().activeScene() == "Top"; }));
    ASSERT_TRUE(phone().StepUntil([&] { return phone().NoticeText() == "サーバとの接続に失敗しました。"; }));
    // The loading view must go away after the failure, and a button must still take a tap.
    EXPECT_FALSE(phone().Loading());
    EXPECT_TRUE(phone().ui().tap("Top/Practice"));
}

TEST_F(TitleTest, ThePracticeButtonOpensTheLevelSelect)
{
    RegisterAndSettle();
    // A minimal scene gives the scene change a target; the test looks at the scene name alone.
    phone().harness.registerScene(SceneNames::LevelSelect,
                                  [](platform::Scene& scene) { scene.createObject("Levels"); });
    ASSERT_TRUE(phone().ui().tap("Top/Practice"));
    EXPECT_TRUE(phone().StepUntil([&] { return phone().activeScene() == "LevelSelect"; }));
}

TEST_F(TitleTest, MyPageFetchesTheProfileAndALaterPressReplacesAnEarlierOne)
{
    RegisterAndSettle();
    phone().StepFor(2.5);  // the title's own notices are gone
    phone().harness.registerScene(SceneNames::MyPage, [](platform::Scene& scene) { scene.createObject("Page"); });
    // The delay holds the first fetch open long enough for the second press to overlap it.
    Server().Inject("users/status", "delay", 1, 500);
    ASSERT_TRUE(phone().ui().tap("Top/MyPage"));
    phone().harness.step();
    EXPECT_TRUE(phone().Loading());
    // A second press while the first fetch waits: only one page load follows.
    auto* viewer = phone().harness.scenes().findObjectOfType<Top::TopViewer>();
    ASSERT_NE(viewer, nullptr);
    phone().harness.run([&] { viewer->MyPage(); });
    ASSERT_TRUE(phone().StepUntil([&] { return phone().activeScene() == "MyPage"; }));
    EXPECT_TRUE(phone().StepUntil([&] { return !phone().Loading(); }));
    // Stepping on after the page opens gives a load from the replaced fetch time to show, as
    // another active scene or a count of 2.
    phone().StepFor(0.8);
    EXPECT_EQ(phone().activeScene(), "MyPage");
    EXPECT_EQ(phone().harness.scenes().sceneCount(), 1u);
}

TEST_F(TitleTest, SwitchesStoreTheirSettingsAndSoundPlaysItsSampleOnlyWhenSwitchedOn)
{
    RegisterAndSettle();
    auto& audio = phone().ui().widget<platform::AudioSource>("Top/Sound");
    ASSERT_TRUE(phone().ui().tap("Top/Sound/Toggle"));  // on -> off
    // The fallback 9 is neither 0 nor 1, so a missing key cannot pass for a stored setting.
    EXPECT_EQ(phone().prefs().getInt(PrefsKey::CanPlaySoundKey, 9), 0);
    EXPECT_EQ(audio.playCount(), 0);
    ASSERT_TRUE(phone().ui().tap("Top/Sound/Toggle"));
    EXPECT_EQ(phone().prefs().getInt(PrefsKey::CanPlaySoundKey, 9), 1);
    EXPECT_EQ(audio.playCount(), 1);
    ASSERT_TRUE(phone().ui().tap("Top/Bot/Toggle"));
    EXPECT_EQ(phone().prefs().getInt(PrefsKey::EnableBotKey, 9), 0);
    EXPECT_EQ(phone().ui().text("Top/Version"), "v1.11.0");
}

TEST_F(TitleTest, ResumeBlocksInputUntilTheStateCheckPasses)
{
    RegisterAndSettle();
    auto& context = phone().harness.context();
    Server().Hook("maintenance", {{"isMaintenance", "true"}, {"title", "メンテナンス"}, {"message", "作業中"}});
    // Input is blocked on pausing already, so no tap can slip in between the resume and the answer
    // to the state check.
    phone().harness.run([&] { context.setPaused(true); });
    EXPECT_TRUE(phone().ui().isActive("InputJamming"));
    phone().harness.run([&] { context.setPaused(false); });
    ASSERT_TRUE(phone().StepUntil([&] { return phone().DialogOpen(); }));
    EXPECT_EQ(phone().DialogTitle(), "メンテナンス");
    EXPECT_TRUE(phone().ui().isActive("InputJamming")) << "held behind the dialog";
    // Cleared before the press, because pressing the dialog button repeats the check and input is
    // released once it passes.
    Server().Hook("maintenance", {{"isMaintenance", "false"}});
    ASSERT_TRUE(phone().PressDialog());
    EXPECT_TRUE(phone().StepUntil([&] { return !phone().ui().isActive("InputJamming"); }));
}

}  // namespace
}  // namespace screentest
