/*
 * Owns a canvas-sized surface in memory and a software renderer that draws into it, so frames can
 * be made without a window. Pixels can then be read back one by one or saved as a PNG.
 */
#include "platform/render/OffscreenCanvas.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <stdexcept>
#include <string>

#include "platform/render/Painter.hpp"
#include "platform/render/SdlLibraries.hpp"

namespace platform::render {

OffscreenCanvas::OffscreenCanvas()
{
    _surface = SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(kCanvasWidth), static_cast<int>(kCanvasHeight), 32,
                                              SDL_PIXELFORMAT_ARGB8888);
    if (_surface == nullptr) throw std::runtime_error("offscreen surface: " + sdlError());
    _renderer = SDL_CreateSoftwareRenderer(_surface);
    if (_renderer == nullptr) {
        // The destructor does not run when a constructor throws, so the surface is freed by hand.
        SDL_FreeSurface(_surface);
        throw std::runtime_error("software renderer: " + sdlError());
    }
}

OffscreenCanvas::~OffscreenCanvas()
{
    // The renderer goes first, since it draws into the surface.
    SDL_DestroyRenderer(_renderer);
    SDL_FreeSurface(_surface);
}

int OffscreenCanvas::width() const
{
    return _surface->w;
}
int OffscreenCanvas::height() const
{
    return _surface->h;
}

Color OffscreenCanvas::pixel(int x, int y) const
{
    // Outside the canvas the alpha is 0, while a real pixel has alpha 1, so the two can be told
    // apart.
    if (x < 0 || y < 0 || x >= _surface->w || y >= _surface->h) return {0, 0, 0, 0};
    // The pitch counts bytes and may include padding, so the row is found with a byte pointer
    // before x steps in 32-bit pixels.
    const auto* row = static_cast<const Uint8*>(_surface->pixels) + y * _surface->pitch;
    const Uint32 value = reinterpret_cast<const Uint32*>(row)[x];
    Uint8 r = 0, g = 0, b = 0;
    SDL_GetRGB(value, _surface->format, &r, &g, &b);
    return {r / 255.0f, g / 255.0f, b / 255.0f, 1.0f};
}

bool OffscreenCanvas::savePng(const std::filesystem::path& file, std::string* error) const
{
    // PNG of the opaque picture: alpha carries nothing on a canvas.
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(_surface, SDL_PIXELFORMAT_RGB24, 0);
    if (rgb == nullptr) {
        if (error != nullptr) *error = sdlError();
        return false;
    }
    const bool ok = IMG_SavePNG(rgb, file.c_str()) == 0;
    // The message is read before the surface is freed, and a null error pointer just drops it.
    if (!ok && error != nullptr) *error = sdlError();
    SDL_FreeSurface(rgb);
    return ok;
}

}  // namespace platform::render
