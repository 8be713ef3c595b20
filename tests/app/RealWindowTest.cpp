// The real desktop window under a virtual X server: it opens, draws the canvas
// letterboxed, and a mouse click made through the X server presses the button drawn
// under the pointer. The test reruns itself under `xvfb-run -a`.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cstdlib>
#include <string>

#include "RenderTestSupport.hpp"
#include "platform/render/InputMapper.hpp"
#include "platform/render/Window.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/CanvasFit.hpp"
#include "platform/ui/Theme.hpp"

// Last: the X headers define macros (None, Bool) that clash with our names.
#include <SDL_syswm.h>

namespace {

bool onPath(const char* program)
{
    const std::string command = std::string("command -v ") + program + " >/dev/null 2>&1";
    return std::system(command.c_str()) == 0;
}

// A click through the X server's test extension when it is there; else the click goes
// into SDL's event queue, which the window reads the same way.
void clickAt(SDL_Window* window, int x, int y)
{
    SDL_WarpMouseInWindow(window, x, y);
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    void* xtst = dlopen("libXtst.so.6", RTLD_NOW);
    void* x11 = dlopen("libX11.so.6", RTLD_NOW);
    using FakeButton = int (*)(Display*, unsigned int, int, unsigned long);
    using Flush = int (*)(Display*);
    auto fake = xtst != nullptr ? reinterpret_cast<FakeButton>(dlsym(xtst, "XTestFakeButtonEvent")) : nullptr;
    auto flush = x11 != nullptr ? reinterpret_cast<Flush>(dlsym(x11, "XFlush")) : nullptr;
    if (fake != nullptr && flush != nullptr && SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11) {
        fake(info.info.x11.display, 1, 1, 0);
        fake(info.info.x11.display, 1, 0, 0);
        flush(info.info.x11.display);
        return;
    }
    SDL_Event event{};
    event.type = SDL_MOUSEBUTTONDOWN;
    event.button.windowID = SDL_GetWindowID(window);
    event.button.button = SDL_BUTTON_LEFT;
    event.button.x = x;
    event.button.y = y;
    SDL_PushEvent(&event);
    event.type = SDL_MOUSEBUTTONUP;
    SDL_PushEvent(&event);
}

void runInWindow()
{
    platform::render::SdlLibraries sdl(platform::render::VideoMode::Window);
    platform::render::Window window("Ostrel test", 540, 1100);
    platform::AppHarness harness("window");
    app::registerScenes(harness.scenes());
    harness.loadScene("Gallery");
    platform::render::FontLibrary fonts;
    platform::render::Painter painter(window.renderer(), fonts, platform::Resources::defaultRoot(), nullptr);
    platform::render::FrameDrawer drawer(harness.context(), painter);
    platform::render::InputMapper input(harness.context());
    int w = 0, h = 0;
    window.size(w, h);
    input.setWindowSize(w, h);

    int clicks = 0;
    auto subscription = platform::UiDriver(harness.context())
                            .widget<platform::Button>("Canvas/ShowBanner")
                            .onClick()
                            .subscribe([&](auto&) { ++clicks; });
    const auto centre = harness.run([&] {
        platform::layoutTree(harness.context());
        return platform::worldRectOf(platform::UiDriver(harness.context()).get("Canvas/ShowBanner")).center();
    });
    const auto fit = platform::fitCanvas(w, h);
    const auto at = platform::canvasToWindow(fit, centre.x, centre.y);

    bool clicked = false;
    for (int frame = 0; frame < 300 && clicks == 0; ++frame) {
        SDL_Event event;
        while (SDL_PollEvent(&event) != 0) input.handle(event);
        harness.step();
        int ow = 0, oh = 0;
        window.outputSize(ow, oh);
        drawer.draw(ow, oh);
        if (frame == 10) {
            // The button's colour is where the fit puts it; the bars are the background's darkest.
            const auto outFit = platform::fitCanvas(ow, oh);
            const auto px = platform::canvasToWindow(outFit, centre.x - 180.0f, centre.y);
            // Read in output pixels, not through the canvas placement.
            SDL_RenderSetViewport(&window.renderer(), nullptr);
            SDL_RenderSetScale(&window.renderer(), 1.0f, 1.0f);
            Uint32 pixel = 0;
            SDL_Rect one{static_cast<int>(px.x), static_cast<int>(px.y), 1, 1};
            ASSERT_EQ(SDL_RenderReadPixels(&window.renderer(), &one, SDL_PIXELFORMAT_ARGB8888, &pixel, 4), 0);
            const platform::Color seen{((pixel >> 16) & 0xFF) / 255.0f, ((pixel >> 8) & 0xFF) / 255.0f,
                                       (pixel & 0xFF) / 255.0f};
            EXPECT_LE(apptest::distance(seen, platform::theme::secondary), 12);
            SDL_Rect bar{1, 1, 1, 1};
            ASSERT_EQ(SDL_RenderReadPixels(&window.renderer(), &bar, SDL_PIXELFORMAT_ARGB8888, &pixel, 4), 0);
            const platform::Color barSeen{((pixel >> 16) & 0xFF) / 255.0f, ((pixel >> 8) & 0xFF) / 255.0f,
                                          (pixel & 0xFF) / 255.0f};
            EXPECT_LE(apptest::distance(barSeen, platform::theme::letterbox), 4);
        }
        window.present();
        if (frame == 20 && !clicked) {
            clickAt(&window.window(), static_cast<int>(at.x), static_cast<int>(at.y));
            clicked = true;
        }
        SDL_Delay(5);
    }
    EXPECT_EQ(clicks, 1);
}

TEST(RealWindowTest, OpensAndAClickPressesTheButtonUnderThePointer)
{
    if (std::getenv("OSTREL_IN_XVFB") != nullptr) {
        runInWindow();
        return;
    }
    if (!onPath("xvfb-run")) GTEST_SKIP() << "xvfb-run is not installed (scripts/setup.sh installs xvfb and xauth)";
    // The window's run loads the X client and GL driver libraries, which keep a few small
    // allocations to exit that leak checking cannot trace back (they have no frame
    // pointers); so only that child runs without it.
    const std::string command =
        "OSTREL_IN_XVFB=1 SDL_VIDEODRIVER=x11 ASAN_OPTIONS=\"$ASAN_OPTIONS:detect_leaks=0\" "
        "xvfb-run -a -s '-screen 0 1280x1024x24' "
        "/proc/" +
        std::to_string(getpid()) + "/exe --gtest_filter=RealWindowTest.OpensAndAClickPressesTheButtonUnderThePointer";
    const int status = std::system(command.c_str());
    EXPECT_EQ(status, 0) << "the run in the virtual X server failed: " << command;
}

}  // namespace
