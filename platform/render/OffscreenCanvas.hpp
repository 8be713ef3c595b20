#pragma once
// The reference canvas drawn without a display: SDL's software renderer on a
// 1080 x 1920 surface. What the driver's screenshots, the golden tests and the
// render benchmark draw into.
#include <filesystem>

#include "platform/ui/Graphic.hpp"

struct SDL_Renderer;
struct SDL_Surface;

namespace platform::render {

class OffscreenCanvas {
public:
    // Throws std::runtime_error when SDL cannot make the surface or the renderer.
    OffscreenCanvas();
    OffscreenCanvas(const OffscreenCanvas&) = delete;
    OffscreenCanvas& operator=(const OffscreenCanvas&) = delete;
    ~OffscreenCanvas();

    SDL_Renderer& renderer() { return *_renderer; }
    SDL_Surface& surface() { return *_surface; }
    int width() const;
    int height() const;

    // The pixel drawn at (x, y); opaque, as the canvas has no transparency.
    Color pixel(int x, int y) const;
    // False (with SDL's reason in `error`) when the file cannot be written.
    bool savePng(const std::filesystem::path& file, std::string* error = nullptr) const;

private:
    SDL_Surface* _surface = nullptr;
    SDL_Renderer* _renderer = nullptr;
};

}  // namespace platform::render
