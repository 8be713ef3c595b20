// The shared dialogs, notice and loading overlay as a player meets them: built
// by BuildSharedUi, driven through the phone's pointer input at the places
// they are drawn.
#include <gtest/gtest.h>
#include <chrono>
#include <optional>
#include <stdexcept>
#include "foundation/SceneNames.hpp"

#include <string>
#include <vector>

#include "foundation/ArgumentErrors.hpp"
#include "foundation/DialogAccessor.hpp"
#include "foundation/LoadScreenController.hpp"
#include "foundation/NoticeAccessor.hpp"
#include "foundation/SharedUi.hpp"
#include "platform/runtime/AppHarness.hpp"
#include "platform/runtime/Scene.hpp"
#include "platform/task/CancellationToken.hpp"
#include "platform/task/FrameAwaits.hpp"
#include "platform/ui/DrawList.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/UiDriver.hpp"
#include "platform/ui/UiFactory.hpp"

namespace {

using GenericUIParts::Dialog;
using GenericUIParts::DialogAccessor;
using GenericUIParts::LoadScreenController;
using GenericUIParts::NoticeAccessor;
using platform::Scene;
using platform::SceneObject;

// Boots a phone into a scene with the shared parts and one ordinary screen. The tests call the
// accessors for the dialogs, the notice and the overlay, and tap at screen positions, so a tap
// succeeds only if nothing lies in the way.
class GenericUiPartsTest : public ::testing::Test {
protected:
    GenericUiPartsTest() : ui(phone.context())
    {
        phone.registerScene(SceneNames::Boot, [](Scene& scene) {
            GenericUIParts::BuildSharedUi(scene);
            SceneObject& screen = platform::makeCanvas(scene, "Screen");
            // This button is the probe for blocking: it sits on an ordinary canvas, and whether a
            // tap reaches it tells if a guard or overlay covers the screen.
            platform::place(platform::makeButton(screen, "Start", "スタート").sceneObject(), 300, 1500, 480, 120);
        });
        phone.registerScene("Next", [](Scene& scene) {
            // Building the parts a second time gives the test on scene loads its duplicates.
            GenericUIParts::BuildSharedUi(scene);  // the copies go; the first parts stay
            platform::makeCanvas(scene, "Other");
        });
        phone.loadScene(SceneNames::Boot);
    }

    DialogAccessor& dialogs()
    {
        return *phone.run([] { return DialogAccessor::Instance(); });
    }
    // A press and release at the centre of the object, as a finger would.
    bool press(const std::string& path) { return ui.tapOnScreen(path); }

    // The driver is built from the phone's context, so the phone has to stay the first member.
    platform::AppHarness phone;
    platform::UiDriver ui;
};

TEST_F(GenericUiPartsTest, ASecondSingleMenuReplacesTheFirstAndOnlyItsActionRuns)
{
    std::vector<std::string> ran;
    dialogs().PopUpSingleMenu(
        "Error", "一度目", [&] { ran.push_back("first"); }, true);
    // The first dialog is still open at this point. Its text and its action must both give way, or
    // one press on Ok would run two actions.
    dialogs().PopUpSingleMenu(
        "Network Error", "データサーバとの接続に失敗しました。", [&] { ran.push_back("second"); }, true);
    EXPECT_EQ(ui.text("Dialogs/SingleDialog/Title"), "Network Error");
    EXPECT_EQ(ui.text("Dialogs/SingleDialog/Message"), "データサーバとの接続に失敗しました。");
    EXPECT_TRUE(ui.isActive("Dialogs/SingleGuard"));
    EXPECT_FALSE(press("Screen/Start"));  // under the guard

    // A refused tap prints its reason here, which tells a covered button from a missing one.
    ASSERT_TRUE(press("Dialogs/SingleDialog/Buttons/Ok")) << ui.lastRefusal();
    EXPECT_EQ(ran, std::vector<std::string>{"second"});
    EXPECT_FALSE(ui.isActive("Dialogs/SingleDialog"));
    EXPECT_FALSE(ui.isActive("Dialogs/SingleGuard"));
    EXPECT_TRUE(press("Screen/Start"));
}

TEST_F(GenericUiPartsTest, TheTwoMenuDialogPutsYesOnTheRightAndANullActionStillCloses)
{
    int yes = 0;
    dialogs().PopUpTwoMenu(
        "確認", "よろしいですか？", [&] { ++yes; }, nullptr, true);
    const platform::Rect yesRect = ui.rect("Dialogs/TwoMenuDialog/Buttons/Yes");
    const platform::Rect noRect = ui.rect("Dialogs/TwoMenuDialog/Buttons/No");
    // The left edge of Yes lies beyond the right edge of No, so the buttons cannot overlap either.
    EXPECT_GT(yesRect.x, noRect.right());
    EXPECT_EQ(yesRect.y, noRect.y);
    // Comparing addresses shows that the index Dialog::Yes leads to the very button named Yes, not
    // just to one that looks like it.
    EXPECT_EQ(&dialogs().TwoMenuDialog().GetButton(Dialog::Yes),
              &ui.widget<platform::Button>("Dialogs/TwoMenuDialog/Buttons/Yes"));

    // No was given a null action. The press must still close the dialog and must not run the
    // action of Yes.
    ASSERT_TRUE(press("Dialogs/TwoMenuDialog/Buttons/No"));
    EXPECT_EQ(yes, 0);
    EXPECT_FALSE(ui.isActive("Dialogs/TwoMenuDialog"));
    dialogs().PopUpTwoMenu(
        "確認", "よろしいですか？", [&] { ++yes; }, nullptr, true);
    ASSERT_TRUE(press("Dialogs/TwoMenuDialog/Buttons/Yes"));
    EXPECT_EQ(yes, 1);
}

TEST_F(GenericUiPartsTest, TheDialogClosesBeforeItsActionSoTheActionCanShowItAgain)
{
    int tries = 0;
    // The function captures itself by reference so that it can offer itself again. It therefore
    // has to stay alive as long as a dialog may call it, which a local of the test does.
    std::function<void()> retry = [&] {
        ++tries;
        if (tries < 3) dialogs().PopUpSingleMenu("NetworkError", "サーバとの通信に失敗しました。", retry, true);
    };
    dialogs().PopUpSingleMenu("NetworkError", "サーバとの通信に失敗しました。", retry, true);
    // The first two presses bring tries to 1 and 2 and reopen the dialog; the third makes it 3 and
    // leaves it closed. If closing came after the action, it would hide the dialog just reopened
    // and the second press would fail.
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(press("Dialogs/SingleDialog/Buttons/Ok"));
    EXPECT_EQ(tries, 3);
    EXPECT_FALSE(ui.isActive("Dialogs/SingleDialog"));
    EXPECT_FALSE(press("Dialogs/SingleDialog/Buttons/Ok"));  // gone: nothing more runs
    EXPECT_EQ(tries, 3);
}

TEST_F(GenericUiPartsTest, WithoutTheGuardThePaneKeepsItsStateAndTheDialogGrowsWithItsText)
{
    Dialog& dialog = dialogs().SingleDialog();
    // The last argument asks for the guard. With false the dialog opens over a screen that still
    // takes taps.
    dialog.PopUp("短い", "一行", false);
    EXPECT_FALSE(ui.isActive("Dialogs/SingleGuard"));
    EXPECT_TRUE(press("Screen/Start"));  // nothing guards the screen
    const float shortHeight = ui.rect("Dialogs/SingleDialog").h;
    dialog.PopUp("長い",
                 "データサーバとの接続に失敗しました。\nタイトルに戻ります。\n次回接続時に対戦履歴は保存されます。",
                 false);
    const platform::Rect tall = ui.rect("Dialogs/SingleDialog");
    // Three lines of text against one make two extra lines, so the dialog must grow by more than 2
    // * 48 = 96 units.
    EXPECT_GT(tall.h, shortHeight + 2 * 48);
    EXPECT_EQ(tall.w, platform::theme::dialog_width);
    EXPECT_NEAR(tall.center().y, 960, 1);  // still centred
    const platform::Rect ok = ui.rect("Dialogs/SingleDialog/Buttons/Ok");
    // The button has to move down with the growing text and still keep the margin below it. The
    // extra 0.5 allows for rounding.
    EXPECT_LE(ok.bottom(), tall.bottom() - platform::theme::margin + 0.5f);

    // The guard is switched on by hand first. Opening without a guard and then closing must leave
    // it on, since the dialog did not switch it on itself.
    ui.get("Dialogs/SingleGuard").setActive(true);
    dialog.PopUp("t", "m", false);
    dialog.IgniteEvents(0);
    EXPECT_TRUE(ui.isActive("Dialogs/SingleGuard"));
}

TEST_F(GenericUiPartsTest, ButtonIndicesOutsideTheDialogAreRefused)
{
    Dialog& dialog = dialogs().SingleDialog();
    int ran = 0;
    // The dialog has a single button, so 0 is the one valid index. Attaching and resetting report
    // a bad index by returning false, while GetButton, which hands out a reference, throws.
    EXPECT_FALSE(dialog.AttachActionToButton(1, [&] { ++ran; }));
    EXPECT_FALSE(dialog.AttachActionToButton(-1, [&] { ++ran; }));
    EXPECT_FALSE(dialog.ResetAttachAction(1));
    EXPECT_THROW(dialog.GetButton(1), ArgumentOutOfRangeError);
    // Running the events of a button that does not exist must pass quietly.
    dialog.IgniteEvents(5);
    EXPECT_TRUE(dialog.AttachActionToButton(0, [&] { ++ran; }));
    EXPECT_TRUE(dialog.AttachActionToButton(0, [&] { ran += 10; }));  // both run, in order
    // Each run adds 1 + 10 = 11. The second run adds 11 more, which makes 22 and shows that
    // running the actions does not use them up.
    dialog.IgniteEvents(0);
    dialog.IgniteEvents(0);  // the slot keeps its actions
    EXPECT_EQ(ran, 22);
}

TEST_F(GenericUiPartsTest, TheNoticeShowsAtTheFootOfTheScreenAndFadesAwayByItself)
{
    phone.run([] { NoticeAccessor::PopUp("未送信の対戦データをサーバに送信しました。"); });
    EXPECT_EQ(ui.text("Notice/Notice/Pill/Message"), "未送信の対戦データをサーバに送信しました。");
    EXPECT_TRUE(ui.isActive("Notice/Notice/Pill"));
    EXPECT_EQ(ui.rect("Notice/Notice/Pill").bottom(), platform::kCanvasHeight - platform::theme::margin);
    // A pill that is missing from the draw list reads as 0, the same as a fully transparent one.
    // That is why the tests ask isActive separately.
    const auto pillAlpha = [&] {
        const platform::DrawList list = platform::buildDrawList(phone.context());
        const auto* pill = list.find<platform::FillRect>("Notice/Notice/Pill");
        return pill != nullptr ? pill->color.a : 0.0f;
    };
    EXPECT_EQ(pillAlpha(), 0.0f);  // fades in
    phone.step(30);
    EXPECT_FLOAT_EQ(pillAlpha(), platform::theme::notice_pill.a);
    EXPECT_TRUE(press("Screen/Start"));  // the notice does not stop taps
    // The two waits enclose the end of the notice: after 1400 ms it is still there but already
    // paler, and within the next 200 ms it is gone. Changing the display or fade time means
    // adjusting both.
    phone.runFor(std::chrono::milliseconds(1400));
    EXPECT_TRUE(ui.isActive("Notice/Notice/Pill"));
    EXPECT_LT(pillAlpha(), platform::theme::notice_pill.a);  // fading out
    phone.runFor(std::chrono::milliseconds(200));
    EXPECT_FALSE(ui.isActive("Notice/Notice/Pill"));
}

TEST_F(GenericUiPartsTest, TheLoadingOverlayStartsHiddenAndBlocksTapsWhileShown)
{
    EXPECT_FALSE(ui.isActive("Loading/LoadingPane"));
    phone.run([] { LoadScreenController::SetActive(true); });
    EXPECT_TRUE(ui.isActive("Loading/LoadingPane"));
    EXPECT_FALSE(press("Screen/Start"));
    const platform::DrawList list = platform::buildDrawList(phone.context());
    const auto* spinner = list.find<platform::FillRect>("Loading/LoadingPane/Spinner/Dot0");
    // The check must be fatal, because the next line reads through the pointer.
    ASSERT_NE(spinner, nullptr);
    EXPECT_NEAR(spinner->rect.center().x, 540, 1);
    phone.run([] { LoadScreenController::SetActive(false); });
    EXPECT_TRUE(press("Screen/Start"));
}

// Holds the overlay for a load that waits until it is cancelled.
platform::Task<void> LoadUntilCancelled(platform::CancellationToken token)
{
    // The scope needs a name: an unnamed temporary would end at the semicolon and release the
    // overlay before the wait began. As a local of the coroutine it lives across the wait and goes
    // when the coroutine is left, whichever way that happens.
    const GenericUIParts::LoadingScope loading;
    co_await platform::delay(std::chrono::hours(1), token);
}

TEST_F(GenericUiPartsTest, TheLoadingScopeHidesTheOverlayOnEveryWayOutAndOnlyWhenTheLastOneGoes)
{
    const auto showing = [&] { return ui.isActive("Loading/LoadingPane"); };
    phone.run([&] {
        {
            // The inner braces end the scope before the check that follows them, as a plain return
            // would.
            const GenericUIParts::LoadingScope loading;
            EXPECT_TRUE(showing());
        }
        EXPECT_FALSE(showing()) << "a return";
        try {
            const GenericUIParts::LoadingScope loading;
            // Unwinding destroys the scope object before the handler is entered, so the overlay is
            // already hidden when the error has been caught.
            throw std::runtime_error("refused");
        } catch (const std::runtime_error&) {}
        EXPECT_FALSE(showing()) << "an error";
    });

    // A load replaced by another: the first one's cancellation leaves the overlay to the second.
    platform::CancellationSource first, second;
    // The optionals keep the tasks alive after the calls that start them have returned. Being
    // declared after the cancellation sources, they are also destroyed before them.
    std::optional<platform::Task<void>> firstLoad, secondLoad;
    phone.run([&] { firstLoad.emplace(LoadUntilCancelled(first.token())); });
    phone.run([&] { secondLoad.emplace(LoadUntilCancelled(second.token())); });
    // Two scopes are open here. Ending the first leaves one, so a scope that simply hid the
    // overlay on its way out would fail the next check.
    first.cancel();
    phone.step(2);
    EXPECT_TRUE(showing()) << "the second load still runs";
    EXPECT_FALSE(press("Screen/Start"));
    second.cancel();
    // The cancelled load gets two frames to wind up before the overlay is looked at.
    phone.step(2);
    EXPECT_FALSE(showing()) << "a cancellation";
    EXPECT_TRUE(press("Screen/Start"));
}

TEST_F(GenericUiPartsTest, SharedPartsOutliveSceneLoadsAndLaterCopiesRemoveThemselves)
{
    // The address is kept to show that the same object answers after the load, not a new one with
    // the same content.
    DialogAccessor* first = &dialogs();
    phone.loadScene("Next");
    // The duplicates built by the new scene get a frame to remove themselves before the roots are
    // counted.
    phone.step();
    EXPECT_EQ(&dialogs(), first);
    EXPECT_EQ(ui.find("Screen"), nullptr);
    EXPECT_NE(ui.find("Other"), nullptr);
    int roots = 0;
    // Instance alone would not show a leftover copy, so the root objects with this name are
    // counted as well.
    for (SceneObject* root : platform::drawRoots(phone.context())) roots += root->name() == "Dialogs";
    EXPECT_EQ(roots, 1);
    // The static call must still reach a living pane after the load, since later scenes rely on
    // the parts that survived.
    phone.run([] { LoadScreenController::SetActive(true); });
    EXPECT_TRUE(ui.isActive("Loading/LoadingPane"));
}

// Uses its own phone instead of the fixture, which would already have built the shared parts.
TEST(LoadScreenControllerTest, WithoutAPaneItSaysSoAndWithoutAnInstanceNothingHappens)
{
    platform::AppHarness phone;
    // No scene is loaded yet, so neither the overlay nor the notice has an instance, and both
    // calls must simply return.
    phone.run([] {
        LoadScreenController::SetActive(true);
        NoticeAccessor::PopUp("nothing");
    });
    phone.registerScene("Bare",
                        [](Scene& scene) { scene.createObject("Loading").addComponent<LoadScreenController>(); });
    phone.loadScene("Bare");
    // The component was added without its pane. The message is looked for before SetActive is
    // called again, so it comes from loading the scene.
    EXPECT_TRUE(phone.log().contains("Loading Pane is Blank!"));
    // Now an instance exists but has no pane, and the call must get through this case as well.
    phone.run([] { LoadScreenController::SetActive(true); });
}

}  // namespace
