/*
 * Opens an SDL window, puts a DisplayWatch on it, then creates the renderer that draws into it. If
 * either SDL object cannot be made, the constructor throws std::runtime_error with SDL's message.
 * The rest are thin calls on these two handles.
 */
#include "platform/render/Window.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <stdexcept>

#include "platform/render/SdlLibraries.hpp"

namespace platform::render {

Window::Window(const std::string& title, int width, int height)
{
    _window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (_window == nullptr) throw std::runtime_error("cannot open a window: " + sdlError());
    // Before the renderer, whose set-up takes a while: the window may go in the meantime.
    _watch = std::make_unique<DisplayWatch>(*_window);
    SDL_SetWindowMinimumSize(_window, 270, 480);
    _renderer = SDL_CreateRenderer(_window, -1, SDL_RENDERER_ACCELERATED);
    // Index -1 lets SDL pick the first driver that meets the flags; software is tried only after
    // acceleration has failed.
    if (_renderer == nullptr) _renderer = SDL_CreateRenderer(_window, -1, SDL_RENDERER_SOFTWARE);
    if (_renderer == nullptr) {
        SDL_DestroyWindow(_window);
        throw std::runtime_error("cannot draw in the window: " + sdlError());
    }
}

Window::~Window()
{
    SDL_DestroyRenderer(_renderer);
    SDL_DestroyWindow(_window);
}

void Window::size(int& width, int& height) const
{
    SDL_GetWindowSize(_window, &width, &height);
}

void Window::outputSize(int& width, int& height) const
{
    // Drawable pixels can outnumber window coordinates on a high-DPI display; if the query fails,
    // the window size stands in.
    if (SDL_GetRendererOutputSize(_renderer, &width, &height) != 0) size(width, height);
}

void Window::setIcon(const std::string& pngFile)
{
    // An image that cannot be loaded leaves the icon unchanged.
    if (SDL_Surface* icon = IMG_Load(pngFile.c_str())) {
        SDL_SetWindowIcon(_window, icon);
        SDL_FreeSurface(icon);
    }
}

void Window::present()
{
    SDL_RenderPresent(_renderer);
}

}  // namespace platform::render
