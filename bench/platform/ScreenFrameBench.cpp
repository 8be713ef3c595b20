// A headless frame of a busy screen: the game board with its 64 discs, two HUD
// panels, a ranking list of 100 rows in a clipped scroll view, a grid of 12
// level buttons with their stars, and the hidden dialog, notice and loading
// roots. Each frame steps the phone, lays the tree out and builds the draw
// list, as the window does 60 times a second; a tap's hit test is measured
// beside it.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/runtime/AppHarness.hpp"
#include "platform/runtime/Scene.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/DrawList.hpp"
#include "platform/ui/Layout.hpp"
#include "platform/ui/PointerInput.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/UiFactory.hpp"
#include "platform/ui/ValueControls.hpp"

using namespace platform;

namespace {

void buildBusyScreen(Scene& scene)
{
    makeBackground(scene);
    SceneObject& screen = makeCanvas(scene, "Screen");

    SceneObject& board = makeImage(screen, "Board", "board").sceneObject();
    place(board, 60, theme::board_top, theme::board_size, theme::board_size);
    for (int i = 0; i < 64; ++i) {
        SceneObject& cell = board.createChild("Square" + std::to_string(i));
        place(cell, theme::board_cell * static_cast<float>(i % 8), theme::board_cell * static_cast<float>(i / 8),
              theme::board_cell, theme::board_cell);
        cell.addComponent<Image>().setColor(theme::withAlpha(theme::board_felt, 0.0f));
        Image& disc = makeImage(cell, "Disc", i % 2 == 0 ? "disc_black" : "disc_white");
        placeCentered(disc.sceneObject(), theme::disc_size, theme::disc_size);
    }
    for (const char* side : {"Top", "Bottom"}) {
        SceneObject& hud = makePanel(screen, std::string("Hud") + side, theme::secondary, theme::button_radius);
        place(hud, theme::margin, side[0] == 'T' ? 200.0f : 1540.0f, 984, 280);
        makeImage(hud, "Avatar", "avatar_03");
        makeText(hud, "Name", "プレイヤー", theme::body);
        makeText(hud, "Rate", "1500", theme::body);
        makeText(hud, "Discs", "32枚", theme::heading);
        makeText(hud, "Clock", "4:59", theme::heading);
    }

    SceneObject& list = makePanel(screen, "Ranking", theme::background_bottom);
    place(list, theme::margin, 200, 984, 1200);
    list.addComponent<RectMask>();
    auto& view = list.addComponent<ScrollView>();
    SceneObject& content = list.createChild("Content");
    place(content, 0, 0, 984, 0);
    auto& column = content.addComponent<VerticalLayoutGroup>();
    column.controlChildWidth = true;
    column.fitContent = true;
    column.spacing = theme::grid;
    for (int i = 0; i < 100; ++i) {
        SceneObject& row = makePanel(content, "Row" + std::to_string(i), theme::row_tint);
        place(row, 0, 0, 0, 144);
        makeText(row, "Rank", std::to_string(i + 1), theme::heading, theme::text_on_dark, TextAnchor::MiddleLeft);
        makeImage(row, "Avatar", "avatar_05");
        makeText(row, "Name", "ランカー" + std::to_string(i), theme::body);
        makeText(row, "Rate", std::to_string(2000 - i), theme::body, theme::win, TextAnchor::MiddleRight);
    }
    view.setContent(content);

    SceneObject& levels = screen.createChild("Levels");
    place(levels, theme::margin, 1440, 984, 0);
    auto& grid = levels.addComponent<GridLayoutGroup>();
    grid.cellSize = {300, 160};
    grid.spacing = {42, 24};
    grid.constraintCount = 3;
    grid.fitContent = true;
    for (int i = 0; i < 12; ++i) {
        Button& level = makeButton(levels, "Level" + std::to_string(i), std::to_string(i + 1));
        for (int s = 0; s < 3; ++s) {
            Image& star = makeImage(level.sceneObject(), "Star" + std::to_string(s), "star_full");
            place(star.sceneObject(), 60.0f + 64.0f * static_cast<float>(s), 100, 56, 56);
            star.setType(ImageType::Filled);
            star.setFillAmount(s == 2 ? 0.5f : 1.0f);
        }
    }

    for (const char* name : {"Dialogs", "Notice", "Loading"}) {
        SceneObject& root = makeCanvas(scene, name, theme::order_dialog);
        makeDim(root);
        SceneObject& panel = makePanel(root, "Panel", theme::dialog_panel, theme::dialog_radius);
        placeCentered(panel, theme::dialog_width, 600);
        makeText(panel, "Title", "Network Error", theme::heading, theme::text_on_panel);
        makeButton(panel, "Ok", "OK");
        root.setActive(false);
    }
}

// The phone with the busy screen loaded and running.
class BusyPhone {
public:
    BusyPhone() : phone("bench")
    {
        phone.registerScene("Busy", buildBusyScreen);
        phone.loadScene("Busy");
        phone.step(2);
    }
    AppHarness phone;
};

void BM_HeadlessFrameOfABusyScreen(benchmark::State& state)
{
    BusyPhone busy;
    std::size_t commands = 0;
    for (auto _ : state) {
        busy.phone.step();
        const DrawList list = buildDrawList(busy.phone.context());  // lays the tree out first
        commands = list.size();
    }
    state.counters["draw_commands"] = static_cast<double>(commands);
}

void BM_LayoutOfABusyScreen(benchmark::State& state)
{
    BusyPhone busy;
    for (auto _ : state) layoutTree(busy.phone.context());
}

// What a click costs beyond the frame: the tree laid out and searched from the top.
void BM_HitTestOnABusyScreen(benchmark::State& state)
{
    BusyPhone busy;
    PointerInput& input = PointerInput::of(busy.phone.context());
    for (auto _ : state) benchmark::DoNotOptimize(input.hitTest({540, 1000}));
}

BENCHMARK(BM_HeadlessFrameOfABusyScreen)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LayoutOfABusyScreen)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HitTestOnABusyScreen)->Unit(benchmark::kMicrosecond);

}  // namespace
