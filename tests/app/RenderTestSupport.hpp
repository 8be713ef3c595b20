#pragma once
// A phone on the test clock with the app's scenes and stand-in overlays, its data in a
// fresh folder, drawn by the software renderer at the reference canvas: what the
// screenshot and input tests share.
#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "TempFolder.hpp"
#include "app/SceneList.hpp"
#include "app/StandInOverlays.hpp"
#include "platform/render/FontLibrary.hpp"
#include "platform/render/FrameDrawer.hpp"
#include "platform/render/OffscreenCanvas.hpp"
#include "platform/render/Painter.hpp"
#include "platform/render/SdlLibraries.hpp"
#include "platform/runtime/AppHarness.hpp"
#include "platform/storage/PhoneStorage.hpp"
#include "platform/storage/Resources.hpp"
#include "platform/ui/Layout.hpp"
#include "platform/ui/PointerInput.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/UiDriver.hpp"

namespace apptest {

inline void startSdl()
{
    static platform::render::SdlLibraries libraries(platform::render::VideoMode::Headless);
}

// SDL must be up before any member of a RenderPhone is made.
struct SdlStarted {
    SdlStarted() { startSdl(); }
};

class RenderPhone : private SdlStarted {
public:
    explicit RenderPhone(const std::string& scene = "Gallery")
    {
        platform::PhoneStorage::install(harness.context(), data.path());
        app::registerScenes(harness.scenes());
        app::installStandInOverlays(harness.context());
        harness.loadScene(scene);
        painter.setDirectTarget(&canvas.surface());
    }

    platform::AppContext& context() { return harness.context(); }
    platform::UiDriver ui() { return platform::UiDriver(harness.context()); }

    // The centre of an object on the canvas, after layout.
    platform::Vector2 centreOf(const std::string& path)
    {
        return harness.run([&] {
            platform::layoutTree(harness.context());
            return platform::worldRectOf(ui().get(path)).center();
        });
    }
    platform::Rect rectOf(const std::string& path)
    {
        return harness.run([&] {
            platform::layoutTree(harness.context());
            return platform::worldRectOf(ui().get(path));
        });
    }
    // A press and release at a canvas point, as a finger would make it.
    bool tapAt(platform::Vector2 at)
    {
        auto& input = platform::PointerInput::of(harness.context());
        input.pointerDown(at);
        return input.pointerUp(at);
    }
    bool stepUntilFound(const std::string& path, int frames = 600)
    {
        // The stand-in dialog answers from its own thread; give it real time too.
        for (int i = 0; i < frames; ++i) {
            if (ui().find(path) != nullptr) return true;
            harness.step();
            SDL_Delay(1);
        }
        return false;
    }

    void draw() { drawer.draw(canvas.width(), canvas.height()); }

    testsupport::TempFolder data{"render-test"};
    platform::AppHarness harness{"render-test"};
    platform::render::OffscreenCanvas canvas;
    platform::render::FontLibrary fonts;
    platform::render::Painter painter{canvas.renderer(), fonts, platform::Resources::defaultRoot(), nullptr};
    platform::render::FrameDrawer drawer{harness.context(), painter};
};

// Channel distance 0..255 between two colours.
inline int distance(const platform::Color& a, const platform::Color& b)
{
    const auto d = [](float x, float y) { return static_cast<int>(std::lround(std::abs(x - y) * 255.0f)); };
    return std::max({d(a.r, b.r), d(a.g, b.g), d(a.b, b.b)});
}

}  // namespace apptest
