// The avatar chooser's grid from lists of any length: rows of the capacity in the list's
// order, the last one partly filled, and a pane of that last row chosen and submitted.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/runtime/AppHarness.hpp"
#include "platform/runtime/Scene.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/UiDriver.hpp"
#include "platform/ui/UiFactory.hpp"
#include "screens/avatar/AvatarSelect.hpp"
#include "screens/avatar/PaneGenerator.hpp"

namespace {

using Avatar::AvatarDatum;
using Avatar::AvatarOrderTable;
using Avatar::AvatarSelect::AvatarSelect;
using Avatar::AvatarSelect::PaneGenerator;

// count avatars with the ids 10, 11, ... (so ids and places differ).
AvatarOrderTable Table(int count)
{
    std::vector<AvatarDatum> data;
    for (int i = 0; i < count; ++i) {
        const std::string picture = "picture_" + std::to_string(i);
        // The id runs ten ahead of the place and of the picture number: place 6 gets id 16,
        // picture_6 and category 6 % 3 = 0. A mix-up of id and place therefore shows up as a wrong
        // number.
        data.emplace_back(platform::Sprite(picture), platform::Sprite(picture + "_side"), 10 + i,
                          static_cast<Avatar::Category>(i % 3));
    }
    return AvatarOrderTable(std::move(data));
}

// Build has to run before Rows or any lookup through ui, because the grid exists only once the
// Chooser scene has been loaded.
class PaneGeneratorTest : public ::testing::Test {
protected:
    void Build(int count, int capacity)
    {
        // The table is filled before the scene is loaded because AvatarSelect is handed its
        // address. It is a member of the fixture so that the pointer stays valid after Build
        // returns.
        table = Table(count);
        phone.registerScene("Chooser", [this, capacity](platform::Scene& scene) {
            auto& canvas = platform::makeCanvas(scene, "Canvas");
            auto& panel = canvas.createChild("Panel");
            platform::stretch(panel);
            auto& grid = panel.createChild("Grid");
            platform::stretch(grid);
            // Rows are placed 100 units apart and so are the panes in a row, each pane 90 wide and
            // high, so neighbours never overlap. Pane 2 of row 1 sits at x 200 within a row placed
            // at y 100. The buttons at y 1500 lie well below the few rows these tests build.
            grid.addComponent<PaneGenerator>(
                [](platform::SceneObject& row, int index) { platform::place(row, 0, 100.0f * index, 1000, 100); },
                capacity,
                [](platform::SceneObject& pane, int index) { platform::place(pane, 100.0f * index, 0, 90, 90); });
            AvatarSelect::Parts parts;
            parts.submit = &platform::makeButton(panel, "Submit", "決定");
            platform::place(parts.submit->sceneObject(), 0, 1500, 500, 150);
            parts.back = &platform::makeButton(panel, "Back", "戻る");
            platform::place(parts.back->sceneObject(), 500, 1500, 500, 150);
            panel.addComponent<AvatarSelect>(std::move(parts), &table);
        });
        phone.loadScene("Chooser");
        phone.step();
    }

    // The ids of the panes, row by row, as the grid holds them.
    std::vector<std::vector<int>> Rows()
    {
        std::vector<std::vector<int>> rows;
        auto& grid = ui.get("Canvas/Panel/Grid");
        for (std::size_t r = 0; r < grid.childCount(); ++r) {
            auto& row = grid.child(r);
            EXPECT_EQ(row.name(), "Row" + std::to_string(r));
            std::vector<int> ids;
            // Cutting the six letters of "Avatar" leaves the id, so Avatar16 gives 16. A child
            // without a number there makes stoi throw, which fails the test.
            for (std::size_t p = 0; p < row.childCount(); ++p)
                ids.push_back(std::stoi(row.child(p).name().substr(std::string("Avatar").size())));
            rows.push_back(ids);
        }
        return rows;
    }

    // Members are constructed in the order of declaration, so phone must stay ahead of ui, which
    // takes its context.
    platform::AppHarness phone;
    platform::UiDriver ui{phone.context()};
    AvatarOrderTable table;
};

struct GridCase {
    int count;
    int capacity;
    std::vector<std::vector<int>> rows;
};

class PaneGeneratorRowsTest : public PaneGeneratorTest, public ::testing::WithParamInterface<GridCase> {};

TEST_P(PaneGeneratorRowsTest, EveryAvatarOnceInRowsOfTheCapacity)
{
    Build(GetParam().count, GetParam().capacity);
    EXPECT_EQ(Rows(), GetParam().rows) << ui.dump();
}

// With capacity 4, nine avatars spill one into a third row, while eight fill two rows exactly and
// must not leave an empty third. The empty list expects one row without panes, not a grid without
// rows.
INSTANTIATE_TEST_SUITE_P(Lists, PaneGeneratorRowsTest,
                         ::testing::Values(GridCase{7, 4, {{10, 11, 12, 13}, {14, 15, 16}}},
                                           GridCase{9, 4, {{10, 11, 12, 13}, {14, 15, 16, 17}, {18}}},
                                           GridCase{8, 4, {{10, 11, 12, 13}, {14, 15, 16, 17}}},
                                           GridCase{7, 3, {{10, 11, 12}, {13, 14, 15}, {16}}},
                                           GridCase{2, 4, {{10, 11}}}, GridCase{0, 4, {{}}}));

TEST_F(PaneGeneratorTest, APaneOfThePartlyFilledLastRowIsChosenAndSubmitted)
{
    Build(7, 4);
    auto& chooser = *ui.get("Canvas/Panel").getComponent<AvatarSelect>();
    // Register is given 12 as the avatar to preselect. Its task stays open across frames and is
    // finished by the tap on Submit further down.
    auto task = phone.run([&] { return chooser.Register(12, nullptr, platform::CancellationToken()); });
    phone.step();
    // Id 16 is at place 6; with four panes a row that is row 6 / 4 = 1, the third pane there.
    const std::string last = "Canvas/Panel/Grid/Row1/Avatar16";
    EXPECT_TRUE(ui.isActive("Canvas/Panel/Grid/Row0/Avatar12/Check"));
    EXPECT_FALSE(ui.isActive(last + "/Check"));
    EXPECT_EQ(ui.sprite(last + "/Picture"), platform::Sprite("picture_6"));

    ASSERT_TRUE(ui.tapOnScreen(last)) << ui.lastRefusal();
    phone.step();
    // A new choice must take both marks from the old pane, the check and the selected frame, so
    // that one pane at a time looks chosen.
    EXPECT_FALSE(ui.isActive("Canvas/Panel/Grid/Row0/Avatar12/Check"));
    EXPECT_EQ(ui.sprite("Canvas/Panel/Grid/Row0/Avatar12"), platform::Sprite("avatar_frame"));
    EXPECT_TRUE(ui.isActive(last + "/Check"));
    EXPECT_EQ(ui.sprite(last), platform::Sprite("avatar_frame_selected"));

    ASSERT_TRUE(ui.tapOnScreen("Canvas/Panel/Submit")) << ui.lastRefusal();
    phone.step();
    ASSERT_TRUE(task.isCompleted());
    EXPECT_EQ(task.result(), std::make_pair(true, 16));
    EXPECT_FALSE(ui.isActive("Canvas/Panel"));
}

}  // namespace
