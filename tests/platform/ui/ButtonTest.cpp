/*
 * Checks how taps reach buttons and tap targets, and how a wait for the next click ends. The
 * fixture builds a small canvas, and the tests tap it by object path through ui, which reports
 * whether the tap was taken and keeps the reason for a refusal. Small coroutines wait on the
 * buttons and write their outcome into locals of the test, so those locals must outlive the tasks.
 */
#include "platform/ui/Button.hpp"

#include "UiFixture.hpp"
#include "platform/task/WhenAny.hpp"

using namespace platform;

namespace {

struct Waited {
    int clicks = 0;
    bool canceled = false;
};

// Waits for one click and then ends. Cancellation is caught and recorded in out, so the caller can
// tell a click from a cancelled wait without reading the task.
Task<void> waitClick(Button& button, CancellationToken token, Waited* out)
{
    try {
        co_await button.nextClick(std::move(token));
        ++out->clicks;
    } catch (const OperationCanceledException&) {
        out->canceled = true;
    }
}

Task<void> waitEither(Button& a, Button& b, std::vector<std::size_t>* winners)
{
    // Both buttons are awaited afresh in each round, and the index pushed is the argument
    // position: 0 for a, 1 for b.
    for (int round = 0; round < 2; ++round) winners->push_back(co_await whenAny(a.nextClick(), b.nextClick()));
}

// An invisible hit area, as a game draws for a tap on empty space.
class HitArea : public Graphic {
public:
    bool drawsNothing() const override { return true; }
};

class ButtonTest : public UiFixture {
protected:
    void SetUp() override
    {
        // Ok and Cancel carry an Image so that a tap has a graphic to hit. Pane has a handler but
        // no graphic of its own: Area supplies the hit surface, while Label is excluded from hits.
        build([](Scene& scene) {
            SceneObject& canvas = scene.createObject("Canvas");
            for (const char* name : {"Ok", "Cancel"}) {
                SceneObject& button = canvas.createChild(name);
                button.addComponent<Image>();
                button.addComponent<Button>();
            }
            SceneObject& pane = canvas.createChild("Pane");
            pane.addComponent<TapTarget>();
            pane.createChild("Area").addComponent<HitArea>();
            pane.createChild("Label").addComponent<Text>().setRaycastTarget(false);
        });
    }
    Button& ok() { return ui.widget<Button>("Canvas/Ok"); }
    Button& cancel() { return ui.widget<Button>("Canvas/Cancel"); }
};

TEST_F(ButtonTest, ClicksReachListenersAndTheNextClickAwait)
{
    int heard = 0;
    Subscription subscription = ok().onClick().subscribe([&](Unit) { ++heard; });
    EXPECT_TRUE(ui.tap("Canvas/Ok"));  // nobody awaits: only the listener hears it
    Waited waited;
    Task<void> task = phone.run([&] { return waitClick(ok(), {}, &waited); });
    EXPECT_EQ(waited.clicks, 0);
    EXPECT_TRUE(ui.tap("Canvas/Ok"));
    // The click resumes the waiting coroutine during the tap, with no frame step needed.
    EXPECT_EQ(waited.clicks, 1);
    EXPECT_TRUE(ui.tap("Canvas/Ok"));
    EXPECT_EQ(waited.clicks, 1);  // that await is over
    EXPECT_EQ(heard, 3);

    // Three refusals follow: a button that is not interactable, an inactive one, and a path that
    // does not exist. The listener's count stays at 3 through all of them.
    ok().setInteractable(false);
    EXPECT_FALSE(ui.tap("Canvas/Ok"));
    EXPECT_NE(ui.lastRefusal().find("not interactable"), std::string::npos);
    ui.get("Canvas/Ok").setActive(false);
    EXPECT_FALSE(ui.tap("Canvas/Ok"));
    EXPECT_FALSE(ui.tap("Canvas/Missing"));
    EXPECT_EQ(heard, 3);
}

TEST_F(ButtonTest, AwaitsEndWithTheirTokenOrTheButton)
{
    CancellationSource source;
    Waited byToken, byDestroy;
    Task<void> first = phone.run([&] { return waitClick(ok(), source.token(), &byToken); });
    // This wait gets an empty token, so only the destruction of its button can cancel it.
    Task<void> second = phone.run([&] { return waitClick(cancel(), {}, &byDestroy); });
    source.cancel();
    phone.step();
    EXPECT_TRUE(byToken.canceled);
    // Cancelling the wait leaves the button working: the tap is accepted, but the ended wait does
    // not count it.
    EXPECT_TRUE(ui.tap("Canvas/Ok"));
    EXPECT_EQ(byToken.clicks, 0);

    ui.get("Canvas/Cancel").destroy();
    phone.step();
    EXPECT_TRUE(byDestroy.canceled);
}

TEST_F(ButtonTest, WhenAnyOfTwoButtonsDoesNotLeakTheLoserIntoTheNextRound)
{
    std::vector<std::size_t> winners;
    Task<void> task = phone.run([&] { return waitEither(ok(), cancel(), &winners); });
    EXPECT_TRUE(ui.tap("Canvas/Cancel"));
    phone.step();
    // Cancel is the second argument, hence 1. The wait on Ok lost this round, and the tap on Ok
    // below must add exactly one winner, from round two.
    EXPECT_EQ(winners, (std::vector<std::size_t>{1}));
    EXPECT_TRUE(ui.tap("Canvas/Ok"));
    phone.step();
    EXPECT_EQ(winners, (std::vector<std::size_t>{1, 0}));
    EXPECT_TRUE(task.isCompletedSuccessfully());
}

TEST_F(ButtonTest, TapsLandOnGraphicsAndGoToTheNearestHandler)
{
    int taps = 0;
    Subscription subscription = ui.widget<TapTarget>("Canvas/Pane").onTap().subscribe([&](Unit) { ++taps; });
    EXPECT_TRUE(ui.tap("Canvas/Pane/Area"));  // draws nothing, still a target; bubbles to the pane
    EXPECT_FALSE(ui.tap("Canvas/Pane/Label"));  // not a raycast target
    EXPECT_FALSE(ui.tap("Canvas/Pane"));  // nothing to hit on the pane itself
    EXPECT_NE(ui.lastRefusal().find("nothing to tap"), std::string::npos);
    EXPECT_EQ(taps, 1);
}

TEST_F(ButtonTest, AnErrorInAClickHandlerIsLoggedNotThrown)
{
    Subscription subscription = ok().onClick().subscribe([](Unit) { throw std::runtime_error("handler broke"); });
    // The tap still counts as delivered although its handler throws; the error shows up in the
    // phone's log instead.
    EXPECT_TRUE(ui.tap("Canvas/Ok"));
    EXPECT_TRUE(phone.log().contains(LogLevel::Error, "handler broke"));
}

}  // namespace
