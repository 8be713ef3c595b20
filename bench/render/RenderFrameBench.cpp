// A busy screen as the game scene draws it: the background, the board with its frame
// and 64 discs, two player panels with avatars, names, counts and clocks, three
// buttons, and a dialog over it all behind the dim layer. Drawn by the software
// renderer at 1080 x 1920 (target: at most 8 ms a frame), and run headless: a frame
// step plus its draw list (target: at most 1 ms).
#include <benchmark/benchmark.h>

#include <string>

#include "platform/render/FontLibrary.hpp"
#include "platform/render/FrameDrawer.hpp"
#include "platform/render/OffscreenCanvas.hpp"
#include "platform/render/SdlLibraries.hpp"
#include "platform/runtime/AppHarness.hpp"
#include "platform/runtime/Scene.hpp"
#include "platform/storage/Resources.hpp"
#include "platform/ui/DrawList.hpp"
#include "platform/ui/Graphic.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Theme.hpp"
#include "platform/ui/UiFactory.hpp"

namespace {

namespace theme = platform::theme;
using platform::SceneObject;

void playerPanel(SceneObject& canvas, const std::string& name, float y, const char* avatar, const char* who)
{
    auto& panel = platform::makePanel(canvas, name, theme::secondary, 32.0f);
    platform::place(panel, 48.0f, y, 984.0f, 200.0f);
    auto& face = platform::makeImage(panel, "Avatar", avatar);
    platform::place(face.sceneObject(), 30.0f, 30.0f, 140.0f, 140.0f);
    auto& label =
        platform::makeText(panel, "Name", who, theme::body, theme::text_on_dark, platform::TextAnchor::MiddleLeft);
    platform::place(label.sceneObject(), 200.0f, 30.0f, 500.0f, 70.0f);
    auto& rating = platform::makeText(panel, "Rating", "R 1523", theme::caption, theme::text_muted,
                                      platform::TextAnchor::MiddleLeft);
    platform::place(rating.sceneObject(), 200.0f, 100.0f, 300.0f, 60.0f);
    auto& clock = platform::makeText(panel, "Clock", "04:58", theme::heading, theme::text_on_dark,
                                     platform::TextAnchor::MiddleRight);
    platform::place(clock.sceneObject(), 700.0f, 30.0f, 254.0f, 140.0f);
}

void buildBusyScreen(platform::Scene& scene)
{
    platform::makeBackground(scene);
    auto& canvas = platform::makeCanvas(scene, "Canvas");
    playerPanel(canvas, "Other", 280.0f, "avatar_05", "対戦相手のなまえ");
    auto& frame = platform::makeImage(canvas, "Frame", "board_frame");
    platform::place(frame.sceneObject(), 48.0f, 508.0f, 984.0f, 984.0f);
    auto& board = platform::makeImage(canvas, "Board", "board");
    platform::place(board.sceneObject(), 60.0f, 520.0f, 960.0f, 960.0f);
    for (int i = 0; i < 64; ++i) {
        auto& disc = platform::makeImage(board.sceneObject(), "Square" + std::to_string(i),
                                         (i * 7) % 3 == 0 ? "disc_white" : "disc_black");
        platform::place(disc.sceneObject(), static_cast<float>(i % 8) * 120.0f + 8.0f,
                        static_cast<float>(i / 8) * 120.0f + 8.0f, 104.0f, 104.0f);
    }
    playerPanel(canvas, "Me", 1510.0f, "avatar_01", "わたし");
    for (int i = 0; i < 3; ++i) {
        auto& button = platform::makeButton(canvas, "Button" + std::to_string(i), "ボタン");
        platform::place(button.sceneObject(), 48.0f + static_cast<float>(i) * 336.0f, 1740.0f, 312.0f, 120.0f);
    }
    auto& dialog = platform::makeCanvas(scene, "Dialog", theme::order_dialog);
    platform::makeDim(dialog);
    auto& panel = platform::makePanel(dialog, "Panel", theme::dialog_panel, theme::dialog_radius);
    platform::placeCentered(panel, theme::dialog_width, 560.0f);
    auto& title = platform::makeText(panel, "Title", "Network Error", theme::heading, theme::text_on_panel);
    platform::place(title.sceneObject(), 56.0f, 48.0f, 768.0f, 90.0f);
    auto& body = platform::makeText(panel, "Message", "通信に失敗しました。電波の良いところで再度お試しください。",
                                    theme::body, theme::text_on_panel, platform::TextAnchor::UpperLeft);
    body.setWrap(true);
    platform::place(body.sceneObject(), 56.0f, 160.0f, 768.0f, 200.0f);
    auto& ok = platform::makeButton(panel, "Ok", "OK");
    platform::place(ok.sceneObject(), 56.0f, 392.0f, 768.0f, 120.0f);
}

struct BusyPhone {
    BusyPhone()
    {
        harness.registerScene("Busy", buildBusyScreen);
        harness.loadScene("Busy");
    }
    platform::AppHarness harness{"bench"};
};

void BM_SoftwareRendererBusyFrame(benchmark::State& state)
{
    static platform::render::SdlLibraries sdl(platform::render::VideoMode::Headless);
    BusyPhone phone;
    platform::render::OffscreenCanvas canvas;
    platform::render::FontLibrary fonts;
    platform::render::Painter painter(canvas.renderer(), fonts, platform::Resources::defaultRoot(), nullptr);
    painter.setDirectTarget(&canvas.surface());
    platform::render::FrameDrawer drawer(phone.harness.context(), painter);
    drawer.draw(canvas.width(), canvas.height());  // textures and texts cached, as after the first frame
    for (auto _ : state) {
        phone.harness.step();
        benchmark::DoNotOptimize(drawer.draw(canvas.width(), canvas.height()).size());
    }
    state.counters["commands"] = static_cast<double>(drawer.lastList().size());
}
BENCHMARK(BM_SoftwareRendererBusyFrame)->Unit(benchmark::kMillisecond);

void BM_HeadlessBusyFrame(benchmark::State& state)
{
    BusyPhone phone;
    auto& ctx = phone.harness.context();
    for (auto _ : state) {
        phone.harness.step();
        platform::AppContext::Scope scope(ctx);
        benchmark::DoNotOptimize(platform::buildDrawList(ctx).size());
    }
}
BENCHMARK(BM_HeadlessBusyFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
