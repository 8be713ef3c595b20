#pragma once
// The desktop window: 540 x 960 at first, resizable, with the reference canvas
// fitted inside and bars on the spare sides. Drawing goes through an accelerated
// renderer when the system has one, else SDL's software renderer. The window is
// watched from its first moment (DisplayWatch): lost() tells when it has gone.
#include <memory>
#include <string>

#include "platform/render/DisplayWatch.hpp"

struct SDL_Renderer;
struct SDL_Window;

namespace platform::render {

class Window {
public:
    // Throws std::runtime_error when no window can be opened (no display).
    explicit Window(const std::string& title, int width = 540, int height = 960);
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;
    ~Window();

    SDL_Window& window() { return *_window; }
    SDL_Renderer& renderer() { return *_renderer; }

    // Size in window coordinates (mouse events) and in drawable pixels (drawing).
    void size(int& width, int& height) const;
    void outputSize(int& width, int& height) const;

    void setIcon(const std::string& pngFile);
    void present();

    // Every event read: the X server's notice of a destroyed window comes as one.
    void handle(const SDL_Event& event) { _watch->handle(event); }
    // Destroyed by another client, or the display gone.
    bool lost() const { return _watch->lost(); }

private:
    SDL_Window* _window = nullptr;
    std::unique_ptr<DisplayWatch> _watch;
    SDL_Renderer* _renderer = nullptr;
};

}  // namespace platform::render
