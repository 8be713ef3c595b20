#pragma once
// Tells when the window has gone from under the app: destroyed by another X client (as
// can happen with no window manager) or the X server itself gone. Xlib answers both by
// ending the process on the spot (an error report, then exit); watched, they only mark
// the window lost, so the app leaves through its quit path. Xlib's handlers are
// process-wide: one watch at a time. A display that is not X11 is not watched.
union SDL_Event;
struct SDL_Window;

namespace platform::render {

class DisplayWatch {
public:
    explicit DisplayWatch(SDL_Window& window);
    DisplayWatch(const DisplayWatch&) = delete;
    DisplayWatch& operator=(const DisplayWatch&) = delete;
    // Gives Xlib its earlier handlers back, unless the window was lost.
    ~DisplayWatch();

    // Every event the window's loop reads: the X server's notice of the destroyed window
    // comes as one of them.
    void handle(const SDL_Event& event);
    bool lost() const;
};

}  // namespace platform::render
