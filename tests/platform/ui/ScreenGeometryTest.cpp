// Rect transforms, the canvas fit and the draw list: where objects land on the
// reference canvas, and what a frame shows in which order.
#include "UiFixture.hpp"
#include "platform/runtime/SceneManager.hpp"
#include "platform/ui/Animator.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/CanvasFit.hpp"
#include "platform/ui/DrawList.hpp"
#include "platform/ui/PointerInput.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/UiFactory.hpp"

using namespace platform;

namespace {

// No SetUp here: each test builds the scene it needs, so the tests share no objects.
class ScreenGeometryTest : public UiFixture {};

// A world rect is worked out from the parent's: the anchors pick a point or span in it, the offset
// shifts that, the pivot says which point of the object lands there, and scale shrinks the result.
// y grows downward. Panel runs from (100, 200) to (700, 600) with its centre at (400, 400), and
// everything below it is measured against those numbers.
TEST_F(ScreenGeometryTest, RectsFollowAnchorsPivotOffsetsAndScale)
{
    build([](Scene& scene) {
        SceneObject& root = scene.createObject("Root");
        SceneObject& panel = root.createChild("Panel");
        place(panel, 100, 200, 600, 400);
        place(panel.createChild("Placed"), 10, 20, 30, 40);
        // The margin comes off all four sides: x is 100 + 24 = 124, the width 600 - 2 * 24 = 552
        // and the height 400 - 48 = 352.
        stretch(panel.createChild("Stretched"), 24);
        // The offset moves the centre 50 down, from (400, 400) to (400, 450); going back half the
        // size gives the corner (300, 400).
        placeCentered(panel.createChild("Centred"), 200, 100, 0, 50);
        panel.createChild("Group").createChild("Inner");  // no RectTransforms: the parent's rect
        place(panel.createChild("Group2").createChild("Deep"), 0, 0, 10, 10);
        RectTransform& right = rectOf(panel.createChild("BottomRight"));
        // Anchor and pivot both sit at the far corner, so the object's own far corner lands at
        // (700, 600) + (-10, -10) = (690, 590). Taking off the size 50 by 60 gives (640, 530).
        right.anchorMin = right.anchorMax = right.pivot = {1, 1};
        right.anchoredPosition = {-10, -10};
        right.sizeDelta = {50, 60};
        SceneObject& scaled = panel.createChild("Scaled");
        placeCentered(scaled, 200, 200);
        // The 200 square halves about its centre to a 100 square starting at (350, 350). The scale
        // passes down the tree, so Child's 100 units measure 50.
        rectOf(scaled).scale = {0.5f, 0.5f};
        place(scaled.createChild("Child"), 0, 0, 100, 100);
    });
    const struct {
        const char* path;
        Rect rect;
    } cases[] = {
        {"Root", {0, 0, 1080, 1920}},
        {"Root/Panel", {100, 200, 600, 400}},
        {"Root/Panel/Placed", {110, 220, 30, 40}},
        {"Root/Panel/Stretched", {124, 224, 552, 352}},
        {"Root/Panel/Centred", {300, 400, 200, 100}},
        {"Root/Panel/Group/Inner", {100, 200, 600, 400}},
        {"Root/Panel/Group2/Deep", {100, 200, 10, 10}},
        {"Root/Panel/BottomRight", {640, 530, 50, 60}},
        {"Root/Panel/Scaled", {350, 350, 100, 100}},
        {"Root/Panel/Scaled/Child", {350, 350, 50, 50}},
    };
    for (const auto& c : cases) EXPECT_EQ(worldRectOf(ui.get(c.path)), c.rect) << c.path;
    // The component's own method has to agree with the free function used for the table.
    EXPECT_EQ(rectOf(ui.get("Root/Panel")).worldRect(), (Rect{100, 200, 600, 400}));
}

// The scale is the smaller of w / 1080 and h / 1920, and the space left over is split into two
// equal bars. A 1920x1080 window gives 1080 / 1920 = 0.5625, a canvas 607.5 wide and a left bar of
// (1920 - 607.5) / 2 = 656.25. A window without width gets scale 1 and no bars, which keeps the
// mapping invertible.
TEST(CanvasFitTest, TheCanvasIsFittedWholeAndCentred)
{
    const struct {
        int w, h;
        Viewport viewport;
    } cases[] = {
        {1080, 1920, {1.0f, 0, 0}},          {540, 960, {0.5f, 0, 0}},
        {1440, 1920, {1.0f, 180, 0}},  // wider: bars left and right
        {1080, 2400, {1.0f, 0, 240}},  // taller: bars above and below
        {1920, 1080, {0.5625f, 656.25f, 0}}, {0, 100, {1.0f, 0, 0}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(fitCanvas(c.w, c.h), c.viewport) << c.w << "x" << c.h;
        // The canvas centre goes to the window and back. Exact comparison works because these
        // scales have exact float values: 540 * 0.5625 + 656.25 = 960, which maps back to 540.
        const Vector2 window = canvasToWindow(c.viewport, 540, 960);
        EXPECT_EQ(windowToCanvas(c.viewport, window.x, window.y), (Vector2{540, 960}));
    }
}

TEST_F(ScreenGeometryTest, TheDrawListFollowsSortingOrderThenTheTreeAndSkipsWhatDoesNotShow)
{
    build([](Scene& scene) {
        // Created first but expected last: the sorting order of 100 outweighs the order of
        // creation.
        SceneObject& popup = makeCanvas(scene, "Popup", 100);
        makePanel(popup, "Panel", theme::dialog_panel, theme::dialog_radius);
        SceneObject& screen = makeCanvas(scene, "Screen");
        SceneObject& list = makePanel(screen, "List", theme::secondary);
        makeText(list, "Label", "一覧");
        // Hidden, Clear and Empty cover three separate reasons to draw nothing: an inactive
        // object, a colour with zero alpha and an empty string.
        makePanel(list, "Hidden", theme::primary).setActive(false);
        makePanel(list, "Clear", theme::withAlpha(theme::primary, 0.0f));
        makeText(screen, "Empty", "");
        makeBackground(scene);
        SceneObject& kept = makeCanvas(scene, "Kept");
        makePanel(kept, "Dot", theme::win);
        scene.manager().keepAcrossLoads(kept);
    });
    const DrawList list = buildDrawList(phone.context());
    std::vector<std::string> paths;
    // Searching back from position 0 makes rfind a prefix test. Background commands are left out
    // so that the expected list does not depend on how many of them there are.
    for (const auto& command : list.commands)
        if (commandPath(command).rfind("Background", 0) != 0) paths.push_back(commandPath(command));
    EXPECT_EQ(paths, (std::vector<std::string>{"Screen/List", "Screen/List/Label", "Kept/Dot", "Popup/Panel"}));
    EXPECT_EQ(list.indexOf("Background/Band0"), 0);  // the background's low order puts it first

    // find matches both the path and the command type and gives null when there is no such
    // command, so the pointer is asserted before its fields are read.
    const auto* panel = list.find<FillRect>("Popup/Panel");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->cornerRadius, theme::dialog_radius);
    EXPECT_EQ(panel->color, theme::dialog_panel);
    const auto* label = list.find<DrawText>("Screen/List/Label");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->utf8, "一覧");
    EXPECT_EQ(label->anchor, TextAnchor::MiddleCenter);
    // Neither List nor Label was placed, so both span the whole canvas.
    EXPECT_EQ(label->rect, (Rect{0, 0, 1080, 1920}));
}

TEST_F(ScreenGeometryTest, ImagesCarryTheirSpriteTintAndFillIntoTheDrawList)
{
    build([](Scene& scene) {
        SceneObject& root = makeCanvas(scene, "Root");
        const struct {
            const char* name;
            ImageType type;
            FillMethod method;
            float amount;
        } images[] = {
            {"Star", ImageType::Filled, FillMethod::Horizontal, 2.0f / 3.0f},
            {"Gauge", ImageType::Filled, FillMethod::Radial360, 1.5f},  // clamped
            {"Bar", ImageType::Filled, FillMethod::Vertical, -1.0f},
            {"Disc", ImageType::Simple, FillMethod::Horizontal, 0.25f},
        };
        for (const auto& imageCase : images) {
            // The name serves as path and as sprite suffix, which is how Star becomes
            // "sprite_Star" in the expected table.
            Image& image = makeImage(root, imageCase.name, std::string("sprite_") + imageCase.name);
            image.setType(imageCase.type);
            image.setFillMethod(imageCase.method);
            // Amounts are held to 0..1, so Gauge's 1.5 arrives as 1 and Bar's -1 as 0. Disc keeps
            // its 0.25 even though its type is Simple.
            image.setFillAmount(imageCase.amount);
            image.setColor(theme::star_earned);
            place(image.sceneObject(), 10, 20, 120, 120);
        }
        // A panel without a sprite normally gives a FillRect, as Popup/Panel does in the test
        // above. Set to Filled it has to be found as a DrawSprite with an empty sprite name. Its
        // method is not set here, so Horizontal is the default.
        Image& plain = *makePanel(root, "Gap", theme::star_empty).getComponent<Image>();
        plain.setType(ImageType::Filled);
        plain.setFillAmount(0.5f);
    });
    const DrawList list = buildDrawList(phone.context());
    const struct {
        const char* path;
        const char* sprite;
        ImageType type;
        FillMethod method;
        float amount;
    } expected[] = {
        {"Root/Star", "sprite_Star", ImageType::Filled, FillMethod::Horizontal, 2.0f / 3.0f},
        {"Root/Gauge", "sprite_Gauge", ImageType::Filled, FillMethod::Radial360, 1.0f},
        {"Root/Bar", "sprite_Bar", ImageType::Filled, FillMethod::Vertical, 0.0f},
        {"Root/Disc", "sprite_Disc", ImageType::Simple, FillMethod::Horizontal, 0.25f},
        {"Root/Gap", "", ImageType::Filled, FillMethod::Horizontal, 0.5f},  // a filled plain rectangle
    };
    for (const auto& e : expected) {
        const auto* sprite = list.find<DrawSprite>(e.path);
        ASSERT_NE(sprite, nullptr) << e.path;
        EXPECT_EQ(sprite->sprite, e.sprite) << e.path;
        EXPECT_EQ(sprite->type, e.type) << e.path;
        EXPECT_EQ(sprite->fillMethod, e.method) << e.path;
        EXPECT_FLOAT_EQ(sprite->fillAmount, e.amount) << e.path;
        // Gap has another colour and was not placed, so these checks leave it out. The std::string
        // makes the comparison look at characters instead of pointers.
        if (std::string(e.path) != "Root/Gap") {
            EXPECT_EQ(sprite->color, theme::star_earned) << e.path;
            EXPECT_TRUE(sprite->preserveAspect) << e.path;
            EXPECT_EQ(sprite->rect, (Rect{10, 20, 120, 120})) << e.path;
        }
    }
}

TEST_F(ScreenGeometryTest, AButtonShowsItsLookAndMovesDownWhileHeld)
{
    build([](Scene& scene) {
        SceneObject& root = makeCanvas(scene, "Root");
        place(makeButton(root, "Ok", "OK").sceneObject(), 100, 1000, 480, 120);
        place(makeButton(root, "Off", "やめる", ButtonStyle::Secondary).sceneObject(), 600, 1000, 400, 120);
    });
    ui.widget<Button>("Root/Off").setInteractable(false);
    // Builds a new draw list on each call, so it sees the button's state at that moment. The pair
    // holds copies, since the list ends with the call; a missing fill gives default values, which
    // fail the comparison instead of crashing.
    const auto look = [&](const char* path) {
        const DrawList list = buildDrawList(phone.context());
        const auto* fill = list.find<FillRect>(path);
        return fill != nullptr ? std::pair(fill->color, fill->rect) : std::pair(Color{}, Rect{});
    };
    EXPECT_EQ(look("Root/Ok"), std::pair(theme::primary, (Rect{100, 1000, 480, 120})));
    EXPECT_EQ(look("Root/Off").first, theme::disabled);

    PointerInput& input = PointerInput::of(phone.context());
    // The point lies inside Ok, which spans x 100 to 580 and y 1000 to 1120.
    input.pointerDown({300, 1050});
    EXPECT_TRUE(ui.widget<Button>("Root/Ok").pressed());
    // Holding changes the colour and shifts the rect 4 units down, from 1000 to 1004; the size
    // stays.
    EXPECT_EQ(look("Root/Ok"), std::pair(theme::primary_pressed, (Rect{100, 1004, 480, 120})));
    const DrawList held = buildDrawList(phone.context());
    EXPECT_EQ(held.find<DrawText>("Root/Ok/Text")->rect.y, 1004 + theme::grid);  // the label moves with it
    input.pointerUp({300, 1050});
    EXPECT_FALSE(ui.widget<Button>("Root/Ok").pressed());
    EXPECT_EQ(look("Root/Ok").first, theme::primary);
}

}  // namespace
