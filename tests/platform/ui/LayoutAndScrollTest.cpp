// Layout groups place their children; a scroll view clips its content to the
// viewport, follows drags and the wheel, and glides on after a release.
#include "UiFixture.hpp"
#include "platform/reactive/Subject.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/DrawList.hpp"
#include "platform/ui/Layout.hpp"
#include "platform/ui/PointerInput.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/UiFactory.hpp"

#include <string>

using namespace platform;

namespace {

class LayoutTest : public UiFixture {};

TEST_F(LayoutTest, RunsAndGridsPlaceTheirActiveChildren)
{
    build([](Scene& scene) {
        SceneObject& root = makeCanvas(scene, "Root");
        SceneObject& column = root.createChild("Column");
        place(column, 100, 100, 400, 1000);
        auto& vertical = column.addComponent<VerticalLayoutGroup>();
        // The order is left, right, top, bottom: the expected rects below start 30 px down and
        // lose 10 and 20 px of width.
        vertical.padding = {10, 20, 30, 40};
        vertical.spacing = 5;
        vertical.childAlignment = TextAnchor::UpperCenter;
        // The widths differ (100, 110, 120, 130) so that centring gives each item its own x: (370
        // - 100) / 2 = 135 for Item0 and (370 - 110) / 2 = 130 for Item1.
        for (int i = 0; i < 4; ++i) place(column.createChild("Item" + std::to_string(i)), 0, 0, 100 + 10 * i, 50);
        column.find("Item2")->setActive(false);
        // An ignored child keeps the place it was given, here the column's own corner at (100,
        // 100).
        column.find("Item3")->addComponent<LayoutElement>().ignoreLayout = true;

        SceneObject& row = root.createChild("Row");
        place(row, 0, 1200, 1000, 100);
        auto& horizontal = row.addComponent<HorizontalLayoutGroup>();
        horizontal.spacing = 20;
        // The cells are created without a size, so both their width and height come from the row.
        // Cell2 then starts at 2 x (320 + 20) = 680.
        horizontal.controlChildWidth = true;
        horizontal.controlChildHeight = true;
        for (int i = 0; i < 3; ++i) row.createChild("Cell" + std::to_string(i));

        SceneObject& grid = root.createChild("Grid");
        // The height of 0 is a placeholder: fitContent below replaces it with the height of the
        // rows.
        place(grid, 0, 1400, 1080, 0);
        auto& cells = grid.addComponent<GridLayoutGroup>();
        cells.cellSize = {100, 50};
        cells.spacing = {10, 20};
        // Three cells to a row, so Level3 opens the second row at 1400 + 50 + 20 = 1470, and the
        // seventh cell, Level6, needs a third.
        cells.constraintCount = 3;
        cells.fitContent = true;
        for (int i = 0; i < 7; ++i) grid.createChild("Level" + std::to_string(i));

        SceneObject& fit = root.createChild("Fit");
        place(fit, 600, 0, 300, 0);
        auto& fitted = fit.addComponent<VerticalLayoutGroup>();
        fitted.padding = {0, 0, 8, 8};
        fitted.spacing = 4;
        fitted.controlChildWidth = true;
        fitted.fitContent = true;
        // The width of 10 is overridden by the group's 300, while the height of 30 is kept because
        // only the width is controlled. Line1 therefore starts at 8 + 30 + 4 = 42.
        for (int i = 0; i < 3; ++i) place(fit.createChild("Line" + std::to_string(i)), 0, 0, 10, 30);
    });
    const struct {
        const char* path;
        Rect rect;
    } cases[] = {
        // inner width 400 - 10 - 20 = 370, centred; spacing 5 after the 50 px item
        {"Root/Column/Item0", {100 + 10 + 135, 100 + 30, 100, 50}},
        {"Root/Column/Item1", {100 + 10 + 130, 100 + 30 + 55, 110, 50}},
        {"Root/Column/Item3", {100, 100, 130, 50}},  // left where it was
        // (1000 - 2 x 20) / 3 = 320 each
        {"Root/Row/Cell0", {0, 1200, 320, 100}},
        {"Root/Row/Cell2", {680, 1200, 320, 100}},
        {"Root/Grid/Level0", {0, 1400, 100, 50}},
        {"Root/Grid/Level2", {220, 1400, 100, 50}},
        {"Root/Grid/Level3", {0, 1470, 100, 50}},
        {"Root/Grid/Level6", {0, 1540, 100, 50}},
        {"Root/Grid", {0, 1400, 1080, 190}},  // three rows of 50 and two gaps of 20
        {"Root/Fit", {600, 0, 300, 8 + 30 * 3 + 4 * 2 + 8}},
        {"Root/Fit/Line1", {600, 8 + 34, 300, 30}},
    };
    for (const auto& c : cases) EXPECT_EQ(ui.rect(c.path), c.rect) << c.path;
}

// A list of 20 rows of 100 px in a 400 px viewport at y = 600.
class ScrollTest : public UiFixture {
protected:
    void SetUp() override
    {
        build([](Scene& scene) {
            SceneObject& root = makeCanvas(scene, "Root");
            SceneObject& list = root.createChild("List");
            place(list, 0, 600, 1080, 400);
            list.addComponent<RectMask>();
            list.addComponent<Image>().setColor(theme::secondary);
            auto& view = list.addComponent<ScrollView>();
            SceneObject& content = list.createChild("Content");
            // The content starts with no height and grows to 20 x 100 = 2000 px through
            // fitContent. That leaves 2000 - 400 = 1600 px to scroll, the divisor in the position
            // checks below.
            place(content, 0, 0, 1080, 0);
            auto& column = content.addComponent<VerticalLayoutGroup>();
            column.controlChildWidth = true;
            column.fitContent = true;
            for (int i = 0; i < 20; ++i) {
                Button& row = makeButton(content, "Row" + std::to_string(i), "行 " + std::to_string(i));
                place(row.sceneObject(), 0, 0, 0, 100);
            }
            view.setContent(content);
            // Placed at y = 1100, exactly where Row5 would lie if it were not clipped, so that a
            // hit there shows whether clipping works.
            place(makeButton(root, "Below", "下").sceneObject(), 0, 1100, 1080, 120);
        });
        // Each handler captures its own i by value and records it, so clicks lists the row numbers
        // in the order they were clicked.
        for (int i = 0; i < 20; ++i)
            subscriptions.push_back(
                ui.widget<Button>("Root/List/Content/Row" + std::to_string(i)).onClick().subscribe([this, i](Unit) {
                    clicks.push_back(i);
                }));
    }

    ScrollView& view() { return ui.widget<ScrollView>("Root/List"); }
    PointerInput& input() { return PointerInput::of(phone.context()); }
    std::string rowAt(float y)
    {
        // The hit may be a graphic inside a button, so the walk goes up to the nearest ancestor
        // with a Button. A hit with no button above it gives an empty name, just like no hit at
        // all.
        SceneObject* hit = input().hitTest({540, y});
        while (hit != nullptr && hit->getComponent<Button>() == nullptr) hit = hit->parent();
        return hit != nullptr ? hit->name() : "";
    }

    // Declared before subscriptions and so destroyed after them, since the subscribed handlers
    // write here.
    std::vector<int> clicks;
    std::vector<Subscription> subscriptions;
};

TEST_F(ScrollTest, AnItemOutsideTheViewportIsClippedAndCannotBeHit)
{
    EXPECT_EQ(ui.rect("Root/List/Content").h, 2000);
    EXPECT_EQ(rowAt(650), "Row0");
    EXPECT_EQ(rowAt(950), "Row3");
    EXPECT_EQ(ui.rect("Root/List/Content/Row5").y, 1100);  // lies under "Below"...
    EXPECT_EQ(rowAt(1150), "Below");  // ... which gets the tap
    // Row4 spans 1000 to 1100 and would be found here if it were not clipped.
    EXPECT_EQ(rowAt(1050), "");  // below the viewport, over nothing else

    const DrawList list = buildDrawList(phone.context());
    // The command right after the list's own image opens the clip, so the background is drawn
    // before the clip applies and the rows after it.
    const int push = list.indexOf("Root/List") + 1;
    ASSERT_TRUE(std::holds_alternative<PushClip>(list.commands[static_cast<std::size_t>(push)]));
    EXPECT_EQ(std::get<PushClip>(list.commands[static_cast<std::size_t>(push)]).rect, (Rect{0, 600, 1080, 400}));
    const int row = list.indexOf("Root/List/Content/Row5");
    // Starting at -1 makes the order check below fail if the list has no closing clip command.
    // Matching on the path keeps the clip of another object from being taken for it.
    int pop = -1;
    for (std::size_t i = 0; i < list.commands.size(); ++i)
        if (std::holds_alternative<PopClip>(list.commands[i]) && commandPath(list.commands[i]) == "Root/List")
            pop = static_cast<int>(i);
    EXPECT_LT(push, row);
    EXPECT_LT(row, pop);  // drawn only inside the viewport's clip
    EXPECT_LT(pop, list.indexOf("Root/Below"));
}

TEST_F(ScrollTest, ADragScrollsInsteadOfClickingAndAShortPressClicks)
{
    input().pointerDown({540, 750});  // on Row1
    input().pointerMove({540, 740});  // within 24 px: still a press
    EXPECT_TRUE(ui.widget<Button>("Root/List/Content/Row1").pressed());
    EXPECT_FLOAT_EQ(view().verticalNormalizedPosition(), 1.0f);
    input().pointerMove({540, 720});  // beyond: a drag from the start
    EXPECT_TRUE(input().dragging());
    EXPECT_FALSE(ui.widget<Button>("Root/List/Content/Row1").pressed());
    // The scroll is measured from the press at 750, not from where the drag was recognised: 750 -
    // 450 = 300 px of the 1600 px range. Row3, 300 px down the content, is now the first row in
    // the viewport.
    input().pointerMove({540, 450});
    // The release reports no click, because the press had already turned into a drag.
    EXPECT_FALSE(input().pointerUp({540, 450}));
    EXPECT_TRUE(clicks.empty());
    EXPECT_FLOAT_EQ(view().verticalNormalizedPosition(), 1.0f - 300.0f / 1600.0f);
    EXPECT_EQ(rowAt(650), "Row3");

    EXPECT_TRUE(ui.tapAt({540, 650}));
    EXPECT_EQ(clicks, std::vector<int>{3});

    // Two notches add 240 px to the 300 already scrolled, so a notch is 120 px. The position runs
    // from 1 at the top down to 0 at the end.
    input().wheel({540, 800}, -2);  // two notches toward the end
    EXPECT_FLOAT_EQ(view().verticalNormalizedPosition(), 1.0f - 540.0f / 1600.0f);
    input().wheel({540, 800}, 100);  // never past the top
    EXPECT_FLOAT_EQ(view().verticalNormalizedPosition(), 1.0f);
    input().wheel({540, 1150}, -1);  // not over the list
    EXPECT_FLOAT_EQ(view().verticalNormalizedPosition(), 1.0f);
}

TEST_F(ScrollTest, AFlungListGlidesOnAndStops)
{
    input().pointerDown({540, 950});
    // Each 30 px move is followed by a frame, so the drag has a speed over time. The first move
    // already exceeds the 24 px press tolerance, and the eight together scroll 240 px.
    for (int i = 1; i <= 8; ++i) {
        input().pointerMove({540, 950.0f - 30.0f * static_cast<float>(i)});
        phone.step();
    }
    input().pointerUp({540, 710});
    const float released = view().verticalNormalizedPosition();
    EXPECT_FLOAT_EQ(released, 1.0f - 240.0f / 1600.0f);
    // The velocity is negative because the content moves up as the list scrolls toward its end.
    EXPECT_LT(view().velocity().y, -1000.0f);
    phone.step(10);
    const float gliding = view().verticalNormalizedPosition();
    EXPECT_LT(gliding, released);
    // Long enough for the glide to die out. The velocity must reach exactly zero, not merely
    // become small, or the position would still drift in the exact comparison below.
    phone.step(600);
    EXPECT_EQ(view().velocity().y, 0.0f);
    const float stopped = view().verticalNormalizedPosition();
    phone.step(10);
    EXPECT_EQ(view().verticalNormalizedPosition(), stopped);
    // The glide went further than at the earlier check but not past the end of the content.
    EXPECT_GE(stopped, 0.0f);
    EXPECT_LT(stopped, gliding);
}

}  // namespace
