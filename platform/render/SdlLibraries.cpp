/*
 * Starts SDL, SDL_ttf and SDL_image in that order and shuts them down in reverse.
 */
#include "platform/render/SdlLibraries.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <stdexcept>

namespace platform::render {

std::string sdlError()
{
    const char* text = SDL_GetError();
    return text != nullptr && *text != '\0' ? text : "unknown SDL error";
}

SdlLibraries::SdlLibraries(VideoMode mode)
{
    if (mode == VideoMode::Headless) {
        // Nothing of the headless app may open a window or a sound card.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    }
    // SDL reads this hint when a texture is created, so it is set before any exists.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    const Uint32 systems = mode == VideoMode::Window ? SDL_INIT_VIDEO | SDL_INIT_EVENTS : SDL_INIT_EVENTS;
    if (SDL_Init(systems) != 0) throw std::runtime_error("SDL_Init: " + sdlError());
    // A throwing constructor gets no destructor call, so each failure undoes the earlier steps
    // itself.
    if (TTF_Init() != 0) {
        SDL_Quit();
        throw std::runtime_error("TTF_Init: " + sdlError());
    }
    // IMG_Init returns the formats it has ready, hence the test of the PNG bit.
    if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0) {
        TTF_Quit();
        SDL_Quit();
        throw std::runtime_error("IMG_Init: " + sdlError());
    }
}

SdlLibraries::~SdlLibraries()
{
    IMG_Quit();
    TTF_Quit();
    if (_quitSdl) SDL_Quit();
}

}  // namespace platform::render
