/*
 * Drives the sign-up wizard through its buttons and fields, from the boot scene to the title, and
 * compares what the phone stored with what the server holds. The tests share a few helpers:
 * StartWizard boots to the name step, Tap presses and steps one frame, and Showing waits for a
 * step to appear with the loading overlay off. Longer walks are left to the phone's
 * AnswerWizardStep and RunToTop. Call counts and accounts come from the server shared by the
 * suite, so they add up over phone restarts within a test until the server is reset.
 */
#include <tuple>

#include "StartupFixture.hpp"
#include "foundation/GenderHelper.hpp"
#include "foundation/PrefsKey.hpp"
#include "platform/services/PhoneServices.hpp"
#include "platform/ui/Graphic.hpp"
#include "platform/ui/InputField.hpp"
#include "platform/ui/UiDriver.hpp"
#include "screens/register/RegisterFlow.hpp"

namespace screentest {
namespace {

class RegisterWizardTest : public StartupFixture {
protected:
    // A driver is built on every call because NewPhone replaces the phone, and a driver made
    // earlier would belong to the old phone's context.
    platform::UiDriver Ui() { return platform::UiDriver(phone().harness.context()); }
    bool Showing(const std::string& path)
    {
        // An active path alone is not enough: the overlay must be off too, so that the next tap
        // does not come while the app is still loading.
        return phone().StepUntil([&] { return Ui().isActive(path) && !phone().Loading(); }, 5);
    }
    void StartWizard()
    {
        phone().Start();
        ASSERT_TRUE(Showing("Wizard/Name"));
    }
    void Tap(const std::string& path)
    {
        auto ui = Ui();
        ASSERT_TRUE(ui.tap(path)) << path << ": " << ui.lastRefusal();
        phone().harness.step();
    }
    // From the confirmation back through every step to the name.
    void BackToTheName()
    {
        // Each pair holds the button to press and the step that must show after it. The assertions
        // leave only this helper, so callers check HasFatalFailure before going on.
        for (const auto& [back, next] :
             {std::pair{"Wizard/Check/Ask/Back", "Wizard/Avatar"}, std::pair{"Wizard/Avatar/Back", "Wizard/Gender"},
              std::pair{"Wizard/Gender/Back", "Wizard/Name"}}) {
            Tap(back);
            ASSERT_TRUE(Showing(next));
        }
    }
};

TEST_F(RegisterWizardTest, NameRuleAtItsLimits)
{
    StartWizard();
    // Blank names never reach the server.
    for (const char* blank : {"", "   ", "\xE3\x80\x80"}) {
        auto ui = Ui();
        ui.widget<platform::InputField>("Wizard/Name/Field").setText(blank);
        Tap("Wizard/Name/Submit");
        ASSERT_TRUE(phone().DialogOpen());
        EXPECT_EQ(phone().DialogTitle(), "Error");
        EXPECT_EQ(phone().DialogMessage(), "名前を入力してください。");
        EXPECT_TRUE(phone().ui().isActive("Dialogs/SingleGuard"));
        ASSERT_TRUE(phone().PressDialog());
        EXPECT_TRUE(Ui().isActive("Wizard/Name"));
    }
    // Characters beyond the Basic Multilingual Plane cannot be typed.
    auto ui = Ui();
    ui.widget<platform::InputField>("Wizard/Name/Field").setText("");
    // The literal is split before the b because a hex escape takes every hex digit that follows,
    // and \x80b would be read as a single escape. The four bytes are one character outside the
    // basic plane, which typing drops, leaving "ab".
    ASSERT_TRUE(ui.type("Wizard/Name/Field",
                        "a\xF0\x9F\x98\x80"
                        "b"));
    EXPECT_EQ(ui.text("Wizard/Name/Field"), "ab");
    EXPECT_EQ(CallCount("users/register"), 0);

    // Eleven UTF-16 units are refused by the server, ten are taken.
    const std::string eleven = "あいうえおかきくけこさ";
    const std::string ten = "あいうえおかきくけこ";
    // Each of these kana is one UTF-16 unit. The wizard itself lets the eleven pass, so the
    // refusal comes only after the confirmation is submitted. The refused name runs first because
    // its branch ends back on the name step, where the second pass begins.
    for (const auto& [name, accepted] : {std::tuple{eleven, false}, std::tuple{ten, true}}) {
        Ui().widget<platform::InputField>("Wizard/Name/Field").setText(name);
        Tap("Wizard/Name/Submit");
        ASSERT_TRUE(Showing("Wizard/Gender"));
        Tap("Wizard/Gender/Female");
        Tap("Wizard/Gender/Submit");
        ASSERT_TRUE(Showing("Wizard/Avatar"));
        Tap("Wizard/Avatar/Submit");
        ASSERT_TRUE(Showing("Wizard/Check/Ask"));
        EXPECT_EQ(Ui().text("Wizard/Check/Ask/Name"), name);
        Tap("Wizard/Check/Ask/Submit");
        if (!accepted) {
            ASSERT_TRUE(phone().StepUntil([&] { return phone().DialogOpen(); }));
            EXPECT_EQ(phone().DialogTitle(), "Failed");
            EXPECT_EQ(phone().DialogMessage(),
                      "名前が不適切か、1~10文字になっていません。\nもう一度入力してください。");
            // A refused registration must leave no uuid behind, or the phone would look as if it
            // had an account.
            EXPECT_TRUE(phone().prefs().getString(PrefsKey::UuidKey, "").empty());
            // Back to the name through every step; the answers stay.
            phone().PressDialog();
            BackToTheName();
            // A fatal assertion inside a helper returns from that helper alone, so the test has to
            // stop itself here.
            if (HasFatalFailure()) return;
            EXPECT_EQ(Ui().text("Wizard/Name/Field"), eleven);
        } else {
            ASSERT_TRUE(Showing("Wizard/Check/Done"));
            Tap("Wizard/Check/Done/GameStart");
            ASSERT_TRUE(phone().StepUntil([&] { return phone().activeScene() == "Top"; }));
        }
    }
    auto& prefs = phone().prefs();
    EXPECT_EQ(prefs.getString(PrefsKey::NameKey, ""), ten);
    EXPECT_EQ(prefs.getInt(PrefsKey::GenderIdKey, -1), 1);
    EXPECT_EQ(prefs.getInt(PrefsKey::AvatarIdKey, -1), 4) << "the first female avatar was preselected";
    EXPECT_EQ(prefs.getString(PrefsKey::PlayerDataKey, ""), R"({"win":0,"lose":0,"even":0,"rate":1500})");
    // One account after two submits shows that the refused name created none.
    EXPECT_EQ(PlayerAccountCount(), 1);
    const auto account = Server().Accounts();
    bool found = false;
    for (const auto& a : account)
        if (a["uuid"] == prefs.getString(PrefsKey::UuidKey, "")) {
            found = true;
            // The server numbers avatars one higher than the phone: the local id 4 is stored there
            // as 5.
            EXPECT_EQ(a["avatar"], 5);
        }
    EXPECT_TRUE(found);
}

TEST_F(RegisterWizardTest, BackAndForwardKeepEveryAnswer)
{
    StartWizard();
    EXPECT_FALSE(Ui().find("Wizard/Name/Back")) << "the first step has no way back";
    Ui().type("Wizard/Name/Field", "carol");
    Tap("Wizard/Name/Submit");
    ASSERT_TRUE(Showing("Wizard/Gender"));
    EXPECT_TRUE(Ui().isActive("Wizard/Gender/Back"));
    // Submit before any choice.
    Tap("Wizard/Gender/Submit");
    EXPECT_EQ(phone().DialogMessage(), "アバターの性別を選択してください。");
    ASSERT_TRUE(phone().PressDialog());
    Tap("Wizard/Gender/Female");
    Tap("Wizard/Gender/Male");
    EXPECT_TRUE(Ui().isActive("Wizard/Gender/Male/Check"));
    // The gender marks are told apart by the image's enabled flag, which AnswerWizardStep also
    // reads, whereas the avatar marks below are told apart by isActive.
    EXPECT_FALSE(Ui().widget<platform::Image>("Wizard/Gender/Female/Check").enabled());
    EXPECT_TRUE(Ui().widget<platform::Image>("Wizard/Gender/Male/Check").enabled());
    Tap("Wizard/Gender/Submit");
    ASSERT_TRUE(Showing("Wizard/Avatar"));
    EXPECT_TRUE(Ui().isActive("Wizard/Avatar/Grid/Row0/Avatar0/Check")) << "the first male avatar is preselected";
    Tap("Wizard/Avatar/Grid/Row1/Avatar6");
    EXPECT_FALSE(Ui().isActive("Wizard/Avatar/Grid/Row0/Avatar0/Check"));
    EXPECT_TRUE(Ui().isActive("Wizard/Avatar/Grid/Row1/Avatar6/Check"));
    EXPECT_EQ(Ui().sprite("Wizard/Avatar/Grid/Row1/Avatar6").name(), "avatar_frame_selected");
    Tap("Wizard/Avatar/Submit");
    ASSERT_TRUE(Showing("Wizard/Check/Ask"));
    Tap("Wizard/Check/Ask/Back");
    ASSERT_TRUE(Showing("Wizard/Avatar"));
    EXPECT_TRUE(Ui().isActive("Wizard/Avatar/Grid/Row1/Avatar6/Check")) << "the earlier choice is preselected";
    Tap("Wizard/Avatar/Back");
    ASSERT_TRUE(Showing("Wizard/Gender"));
    EXPECT_TRUE(Ui().widget<platform::Image>("Wizard/Gender/Male/Check").enabled());
    Tap("Wizard/Gender/Back");
    ASSERT_TRUE(Showing("Wizard/Name"));
    EXPECT_EQ(Ui().text("Wizard/Name/Field"), "carol");
    EXPECT_EQ(CallCount("users/register"), 0) << "no step but the confirmation talks to the server";
    EXPECT_EQ(PlayerAccountCount(), 0);
}

TEST_F(RegisterWizardTest, ServerDownKeepsTheConfirmationWaitingAndASecondSubmitRegisters)
{
    StartWizard();
    // The injected answer has to be used up by the first submit, since RunToTop below submits
    // again without withdrawing it.
    Server().Inject("users/register", "500");
    ASSERT_TRUE(phone().StepUntil([&] {
        // The condition itself moves the wizard on, one answer a frame, and pauses while the
        // overlay or a dialog is up. The loop ends when the failure dialog opens.
        if (!phone().Loading() && !phone().DialogOpen()) phone().AnswerWizardStep("dave");
        return phone().DialogOpen();
    }));
    EXPECT_EQ(phone().DialogTitle(), "Failed");
    EXPECT_EQ(phone().DialogMessage(), "サーバとの接続に失敗しました。\nしばらく経ってから再度お試しください。");
    EXPECT_FALSE(phone().Loading());
    phone().PressDialog();
    EXPECT_TRUE(Ui().isActive("Wizard/Check/Ask"));
    ASSERT_TRUE(phone().RunToTop("dave"));
    EXPECT_EQ(PlayerAccountCount(), 1);
}

TEST_F(RegisterWizardTest, RefusedAvatarKeepsTheNewAccountAndARetryLeavesTheServerWithTheLastAnswers)
{
    // The same retry with the answers kept, and with the name and gender changed meanwhile.
    struct Case {
        const char* retryName;
        Gender retryGender;
        int renames;
        int genderChanges;
    };
    // In the first case the retry repeats erin and male, so neither change call is expected. In
    // the second both answers differ, so one rename and one gender change are expected.
    // Registering must happen once in either case, because the account from the first attempt is
    // kept.
    for (const Case& c : {Case{"erin", Gender::Male, 0, 0}, Case{"erika", Gender::Female, 1, 1}}) {
        SCOPED_TRACE(c.retryName);
        // A fresh install on a fresh server.
        for (const char* key : {PrefsKey::UuidKey, PrefsKey::NameKey}) phone().prefs().deleteKey(key);
        phone().prefs().save();
        Server().Reset();
        NewPhone();
        StartWizard();
        // Registration succeeds and the avatar call after it fails. That is why the uuid is
        // already stored below while the avatar id still reads -1.
        Server().Inject("users/change_avatar", "failed");
        ASSERT_TRUE(phone().StepUntil([&] {
            if (!phone().Loading() && !phone().DialogOpen()) phone().AnswerWizardStep("erin");
            return phone().DialogOpen();
        }));
        EXPECT_EQ(phone().DialogMessage(), "アバターの登録に失敗しました。\nしばらく経ってから再度お試しください。");
        EXPECT_FALSE(phone().prefs().getString(PrefsKey::UuidKey, "").empty());
        EXPECT_EQ(phone().prefs().getInt(PrefsKey::AvatarIdKey, -1), -1);
        phone().PressDialog();

        // Back to the name, then forward again with the retry's answers.
        BackToTheName();
        if (HasFatalFailure()) return;
        Ui().widget<platform::InputField>("Wizard/Name/Field").setText(c.retryName);
        Tap("Wizard/Name/Submit");
        ASSERT_TRUE(Showing("Wizard/Gender"));
        Tap(c.retryGender == Gender::Male ? "Wizard/Gender/Male" : "Wizard/Gender/Female");
        Tap("Wizard/Gender/Submit");
        ASSERT_TRUE(Showing("Wizard/Avatar"));
        Tap("Wizard/Avatar/Submit");
        ASSERT_TRUE(Showing("Wizard/Check/Ask"));
        Tap("Wizard/Check/Ask/Submit");
        ASSERT_TRUE(phone().RunToTop(c.retryName));

        EXPECT_EQ(CallCount("users/register"), 1);
        EXPECT_EQ(CallCount("users/change_name"), c.renames);
        EXPECT_EQ(CallCount("users/change_gender"), c.genderChanges);
        EXPECT_EQ(PlayerAccountCount(), 1);
        const std::string uuid = phone().prefs().getString(PrefsKey::UuidKey, "");
        const int avatar = phone().prefs().getInt(PrefsKey::AvatarIdKey, -1);
        EXPECT_NE(avatar, -1);
        EXPECT_EQ(phone().prefs().getString(PrefsKey::NameKey, ""), c.retryName);
        // The phone stores its own gender value, while the server's account is compared through
        // ToGenderInServer. The two numberings must not be compared directly.
        EXPECT_EQ(phone().prefs().getInt(PrefsKey::GenderIdKey, -1), static_cast<int>(c.retryGender));
        bool found = false;
        for (const auto& account : Server().Accounts()) {
            // The server's list can hold other accounts, such as the bot that PlayerAccountCount
            // leaves out, so the player's is picked by uuid. The found flag keeps the test from
            // passing when no account matches.
            if (account.at("uuid") != uuid) continue;
            found = true;
            EXPECT_EQ(account.at("name"), c.retryName);
            EXPECT_EQ(account.at("gender"), static_cast<int>(GenderHelper::ToGenderInServer(c.retryGender)));
            EXPECT_EQ(account.at("avatar"), avatar + 1);
        }
        EXPECT_TRUE(found);

        // The next start goes straight to the title.
        NewPhone().Start();
        EXPECT_TRUE(phone().StepUntil([&] { return phone().activeScene() == "Top"; }));
    }
}

TEST_F(RegisterWizardTest, AnAccountWithoutLocalAvatarAndGenderAsksOnlyForThemOnce)
{
    phone().Start();
    ASSERT_TRUE(phone().RunToTop("frank"));
    // The title's login is given time to end before the preferences are changed under it.
    phone().StepUntil([&] { return phone().TitleSettled(); });
    // The phone lost its avatar and gender; the server still holds both.
    phone().prefs().setInt(PrefsKey::AvatarIdKey, -1);
    phone().prefs().setInt(PrefsKey::GenderIdKey, -1);
    phone().prefs().save();

    NewPhone().Start();
    ASSERT_TRUE(Showing("Wizard/Gender"));
    EXPECT_FALSE(Ui().isActive("Wizard/Gender/Back")) << "gender is the first step now";
    auto* flow = phone().harness.scenes().findObjectOfType<Register::RegisterFlow>();
    ASSERT_NE(flow, nullptr);
    // The name step is left out as the name is still known, and Info already carries it.
    EXPECT_EQ(flow->StepCount(), 3u);
    EXPECT_EQ(flow->Info().Name, "frank");
    ASSERT_TRUE(phone().RunToTop("frank")) << phone().ui().dump();
    // The answers go to the server too, so both hold the same account.
    EXPECT_EQ(CallCount("users/change_avatar"), 2) << "the sign-up's and the new answer";
    EXPECT_EQ(CallCount("users/change_gender"), 1);
    EXPECT_EQ(CallCount("users/change_name"), 0) << "the name was never asked";
    const int avatar = phone().prefs().getInt(PrefsKey::AvatarIdKey, -1);
    EXPECT_EQ(phone().prefs().getInt(PrefsKey::GenderIdKey, -1), 0);
    EXPECT_NE(avatar, -1);
    for (const auto& account : Server().Accounts()) {
        if (account.at("uuid") != phone().prefs().getString(PrefsKey::UuidKey, "")) continue;
        EXPECT_EQ(account.at("avatar"), avatar + 1);
        EXPECT_EQ(account.at("gender"), static_cast<int>(GenderApiVariety::Male));
    }

    NewPhone().Start();
    EXPECT_TRUE(phone().StepUntil([&] { return phone().activeScene() == "Top"; })) << "the wizard does not come back";
}

TEST_F(RegisterWizardTest, AWizardLeftBeforeItsLastStepNeverOpensTheTitle)
{
    StartWizard();
    ASSERT_TRUE(phone().StepUntil([&] {
        // AnswerWizardStep would press GameStart on the last step, so it is held back as soon as
        // Done is active. The button must still be waiting when the wizard is destroyed.
        if (!phone().Loading() && !Ui().isActive("Wizard/Check/Done")) phone().AnswerWizardStep("gina");
        return Ui().isActive("Wizard/Check/Done");
    }));
    // The scene goes (its wizard object is destroyed) while the final button waits.
    phone().harness.run([&] { Ui().get("Wizard").destroy(); });
    // A few more frames give a continuation left over from the destroyed wizard the chance to run.
    // The scene must stay on Register and the backend must have received no call.
    phone().StepFor(0.2);
    EXPECT_EQ(phone().activeScene(), "Register");
    EXPECT_TRUE(platform::PhoneServices::of(phone().harness.context()).backendStandIn().calls().empty());
}

}  // namespace
}  // namespace screentest
