// Taps and presses through the phone's pointer input: where a window click at
// letterboxed coordinates lands, what a modal dim stops, and what makes a click.
#include "UiFixture.hpp"
#include "platform/reactive/Subject.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/CanvasFit.hpp"
#include "platform/ui/PointerInput.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/UiFactory.hpp"

using namespace platform;

namespace {

class PointerInputTest : public UiFixture {
protected:
    void SetUp() override
    {
        build([](Scene& scene) {
            makeBackground(scene);
            SceneObject& screen = makeCanvas(scene, "Screen");
            place(makeButton(screen, "Play", "対戦").sceneObject(), 300, 900, 480, 120);
            place(makeButton(screen, "Rank", "ランキング").sceneObject(), 300, 1400, 480, 120);
            // A dialog over everything, hidden until shown.
            SceneObject& dialog = makeCanvas(scene, "Dialog", theme::order_dialog);
            makeDim(dialog);
            SceneObject& panel = makePanel(dialog, "Panel", theme::dialog_panel, theme::dialog_radius);
            placeCentered(panel, theme::dialog_width, 600);
            place(makeButton(panel, "Ok", "OK").sceneObject(), 400, 460, 440, 120);
            dialog.setActive(false);
        });
        for (const char* name : {"Screen/Play", "Screen/Rank", "Dialog/Panel/Ok"})
            subscriptions.push_back(
                ui.widget<Button>(name).onClick().subscribe([this, name](Unit) { clicks.push_back(name); }));
    }

    std::vector<std::string> clicks;
    std::vector<Subscription> subscriptions;
};

TEST_F(PointerInputTest, AClickAtLetterboxedWindowCoordinatesPressesTheButtonUnderIt)
{
    // A wide window: the canvas is pillarboxed, scaled to 0.5 with 390 px bars.
    const Viewport viewport = fitCanvas(1320, 960);
    ASSERT_EQ(viewport, (Viewport{0.5f, 390, 0}));
    const auto click = [&](float wx, float wy) { return ui.tapAt(windowToCanvas(viewport, wx, wy)); };
    EXPECT_TRUE(click(390 + 270, 480));  // canvas (540, 960): inside "Play"
    EXPECT_TRUE(click(390 + 270, 730));  // canvas (540, 1460): inside "Rank"
    EXPECT_FALSE(click(390 + 140, 480));  // canvas (280, 960): just left of both
    EXPECT_FALSE(click(100, 480));  // on the bar
    EXPECT_EQ(clicks, (std::vector<std::string>{"Screen/Play", "Screen/Rank"}));
}

TEST_F(PointerInputTest, AModalDimStopsTapsBeneathItButNotOnItsOwnButtons)
{
    ui.get("Dialog").setActive(true);
    const Rect ok = worldRectOf(ui.get("Dialog/Panel/Ok"));
    EXPECT_EQ(ok, (Rect{500, 1120, 440, 120}));
    PointerInput& input = PointerInput::of(phone.context());
    EXPECT_EQ(input.hitTest({540, 960}), &ui.get("Dialog/Panel"));  // the panel, over "Play"
    EXPECT_EQ(input.hitTest({540, 300}), &ui.get("Dialog/Dim"));
    EXPECT_FALSE(ui.tapAt({540, 300}));
    EXPECT_FALSE(ui.tapAt({310, 1410}));  // "Rank" lies under the dim here
    EXPECT_TRUE(ui.tapAt(ok.center()));
    EXPECT_EQ(clicks, (std::vector<std::string>{"Dialog/Panel/Ok"}));

    // Without a dim, a modal layer still keeps taps from what is drawn before it.
    ui.get("Dialog/Dim").getComponent<Image>()->setRaycastTarget(false);
    EXPECT_EQ(input.hitTest({310, 1410}), nullptr);
    ui.get("Dialog").setActive(false);
    EXPECT_EQ(input.hitTest({310, 1410}), &ui.get("Screen/Rank"));
}

TEST_F(PointerInputTest, AClickIsAPressAndAReleaseOnTheSameEnabledButton)
{
    PointerInput& input = PointerInput::of(phone.context());
    const struct {
        const char* what;
        Vector2 down, up;
        bool interactable;
        bool clicked;
    } cases[] = {
        {"same button", {540, 960}, {700, 1000}, true, true},
        {"slid off to another button", {540, 960}, {540, 1460}, true, false},
        {"slid off to nothing", {540, 960}, {540, 1700}, true, false},
        {"not interactable", {540, 960}, {540, 960}, false, false},
    };
    for (const auto& c : cases) {
        clicks.clear();
        ui.widget<Button>("Screen/Play").setInteractable(c.interactable);
        input.pointerDown(c.down);
        EXPECT_EQ(ui.widget<Button>("Screen/Play").pressed(), c.interactable) << c.what;
        input.pointerMove(c.up);
        EXPECT_EQ(input.pointerUp(c.up), c.clicked) << c.what;
        EXPECT_EQ(clicks.size(), c.clicked ? 1u : 0u) << c.what;
        EXPECT_FALSE(ui.widget<Button>("Screen/Play").pressed()) << c.what;
    }
}

TEST_F(PointerInputTest, TheBackKeyIsRaisedToItsListeners)
{
    int backs = 0;
    Subscription s = PointerInput::of(phone.context()).onBackKey().subscribe([&](Unit) { ++backs; });
    PointerInput::of(phone.context()).backKey();
    EXPECT_EQ(backs, 1);
}

}  // namespace
