/*
 * Opens the window, builds the drawing, sound and input helpers, starts the phone and then runs
 * one callback per frame until it returns false. Each frame handles pending events first, then the
 * reasons to stop, then text input, sound and drawing. Every way out of the callback quits the
 * context before it returns false. A standard exception from set-up, start or loop is printed and
 * becomes exit code 1.
 */
#include "app/WindowRunner.hpp"

#include <SDL.h>

#include <exception>
#include <iostream>

#include "app/AppPhone.hpp"
#include "app/SoundBridge.hpp"
#include "platform/render/FontLibrary.hpp"
#include "platform/render/FrameDrawer.hpp"
#include "platform/render/InputMapper.hpp"
#include "platform/render/SdlLibraries.hpp"
#include "platform/render/SoundPlayer.hpp"
#include "platform/render/SpriteLibrary.hpp"
#include "platform/render/Window.hpp"
#include "platform/runtime/RealtimeLoop.hpp"
#include "platform/runtime/TerminationSignals.hpp"
#include "platform/storage/Resources.hpp"

namespace app {

namespace render = platform::render;

int runWindow(AppPhone& phone, const char* startScene)
{
    auto& ctx = phone.context();
    try {
        // Declared first so that it is destroyed last, after the window, fonts, painter and sound
        // that rely on SDL.
        render::SdlLibraries sdl(render::VideoMode::Window);
        render::Window window("Ostrel");
        const auto resources = platform::Resources::defaultRoot();
        window.setIcon((render::SpriteLibrary::folderIn(resources) / "app_icon.png").string());
        render::FontLibrary fonts;
        render::Painter painter(window.renderer(), fonts, resources, &ctx.log());
        render::FrameDrawer drawer(ctx, painter);
        render::SoundPlayer sound(render::SoundPlayer::folderIn(resources), &ctx.log());
        render::InputMapper input(ctx);
        int width = 0, height = 0;
        window.size(width, height);
        // The mapper is told the window's size before the first event, so it can place the
        // earliest clicks.
        input.setWindowSize(width, height);

        // Started only once all helpers exist, so a failure to open the window is reported before
        // any scene is loaded.
        phone.start(startScene);
        platform::runRealtime(ctx, [&] {
            SDL_Event event;
            while (SDL_PollEvent(&event) != 0) {
                window.handle(event);
                // An exposed or resized window has to be painted again even if the scene stayed
                // the same, and drawIfChanged would skip it without this.
                if (event.type == SDL_WINDOWEVENT &&
                    (event.window.event == SDL_WINDOWEVENT_EXPOSED ||
                     event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED))
                    drawer.invalidate();
                switch (input.handle(event)) {
                // Leaves at once: events still queued are dropped and this frame is not drawn.
                case render::AppEvent::Quit: ctx.quit(); return false;
                case render::AppEvent::Pause:
                    // Calls setPaused only on a real change, so repeated pause events have no
                    // further effect.
                    if (!ctx.paused()) ctx.setPaused(true);
                    break;
                case render::AppEvent::Resume:
                    if (ctx.paused()) ctx.setPaused(false);
                    break;
                case render::AppEvent::None: break;
                }
            }
            if (window.lost()) {
                std::cerr << "ostrel: the window is gone; quitting\n";
                ctx.quit();
                return false;
            }
            if (platform::TerminationSignals::requested()) {
                ctx.quit();
                return false;
            }
            input.syncTextInput();
            playQueuedSounds(ctx, sound);
            // A paused app skips drawing only; events, stop checks and sounds still run, so it can
            // be resumed or closed.
            if (!ctx.paused()) {
                int outW = 0, outH = 0;
                window.outputSize(outW, outH);
                // The picture is presented only when something was drawn; an unchanged frame
                // leaves the last one on screen.
                if (drawer.drawIfChanged(outW, outH)) window.present();
            }
            return true;
        });
        // Has to be called before the block ends, since sdl's destructor runs there.
        if (window.lost()) sdl.leaveOpen();
        return 0;
    } catch (const std::exception& error) {
        std::cerr << "ostrel: " << error.what() << "\n";
        // The exception may come after the context has already quit, so it is asked first to avoid
        // quitting twice.
        if (ctx.running()) ctx.quit();
        return 1;
    }
}

}  // namespace app
