#include "platform/render/DisplayWatch.hpp"

#include <SDL.h>
#include <SDL_syswm.h>

#include <atomic>

namespace platform::render {

namespace {

struct Watched {
    Display* display = nullptr;
    SDL_Window* sdlWindow = nullptr;
    ::Window window = 0;
    XErrorHandler previousErrors = nullptr;
    XIOErrorHandler previousIo = nullptr;
    std::atomic<bool> lost{false};
};

Watched watched;

int onError(Display* display, XErrorEvent* error)
{
    // Once the window is gone, every request about it or its parts fails: none of that is news.
    if (watched.lost || error->resourceid == watched.window) {
        watched.lost = true;
        return 0;
    }
    return watched.previousErrors != nullptr ? watched.previousErrors(display, error) : 0;
}

// Instead of Xlib's exit: the display stays in its error state, where every call returns at once.
void onIoExit(Display*, void*)
{
    watched.lost = true;
}

int onIoError(Display*)
{
    watched.lost = true;
    return 0;
}

// SDL makes the window anew when a renderer needs another visual: the X window of now.
::Window currentWindow(SDL_Window& window)
{
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(&window, &info) || info.subsystem != SDL_SYSWM_X11) return 0;
    return info.info.x11.window;
}

}  // namespace

DisplayWatch::DisplayWatch(SDL_Window& window)
{
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(&window, &info) || info.subsystem != SDL_SYSWM_X11) return;
    watched.display = info.info.x11.display;
    watched.sdlWindow = &window;
    watched.window = info.info.x11.window;
    watched.lost = false;
    watched.previousErrors = XSetErrorHandler(onError);
    watched.previousIo = XSetIOErrorHandler(onIoError);
    XSetIOErrorExitHandler(watched.display, onIoExit, nullptr);
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
}

DisplayWatch::~DisplayWatch()
{
    // A lost display still has its closing ahead, which fails again: the handlers stay.
    if (watched.display == nullptr || watched.lost) return;
    XSetErrorHandler(watched.previousErrors);
    XSetIOErrorHandler(watched.previousIo);
    watched.display = nullptr;
    watched.sdlWindow = nullptr;
    watched.window = 0;
}

void DisplayWatch::handle(const SDL_Event& event)
{
    if (event.type != SDL_SYSWMEVENT || watched.display == nullptr) return;
    const SDL_SysWMmsg& message = *event.syswm.msg;
    if (message.subsystem != SDL_SYSWM_X11) return;
    const XEvent& x = message.msg.x11.event;
    if (x.type != DestroyNotify) return;
    // The notice of a window SDL replaced comes after the new one exists.
    watched.window = currentWindow(*watched.sdlWindow);
    if (x.xdestroywindow.window == watched.window) watched.lost = true;
}

bool DisplayWatch::lost() const
{
    if (watched.display != nullptr && !watched.lost) watched.window = currentWindow(*watched.sdlWindow);
    return watched.lost;
}

}  // namespace platform::render
