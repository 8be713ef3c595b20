/*
 * Loads sprites by name into textures of one renderer and keeps each result, found or not, until
 * destruction. Along with the size it records whether the picture is fully opaque, which the
 * caller can use to skip blending.
 */
#include "platform/render/SpriteLibrary.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include "platform/log/Log.hpp"
#include "platform/render/SdlLibraries.hpp"

namespace platform::render {

namespace {
bool fullyOpaque(SDL_Surface* surface)
{
    if (surface->format->Amask == 0) return true;
    // Converting first puts alpha in the top byte whatever the file's format. If that fails the
    // answer is false, which only costs a blend.
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    if (argb == nullptr) return false;
    bool opaque = true;
    for (int y = 0; y < argb->h && opaque; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) + y * argb->pitch);
        for (int x = 0; x < argb->w; ++x)
            if ((row[x] >> 24) != 0xFF) {
                opaque = false;
                break;
            }
    }
    SDL_FreeSurface(argb);
    return opaque;
}
}  // namespace

SpriteLibrary::SpriteLibrary(SDL_Renderer& renderer, std::filesystem::path folder, Log* log)
    : _renderer(&renderer), _folder(std::move(folder)), _log(log)
{}

// Must run while the renderer still exists, since SDL destroys a renderer's textures with it.
SpriteLibrary::~SpriteLibrary()
{
    for (auto& [name, sprite] : _sprites)
        if (sprite.texture != nullptr) SDL_DestroyTexture(sprite.texture);
}

std::filesystem::path SpriteLibrary::folderIn(const std::filesystem::path& resourceRoot)
{
    return resourceRoot / "ui" / "sprites";
}

// The pointer stays valid for the library's lifetime: map entries do not move when others are
// added, and none is erased.
const SpriteImage* SpriteLibrary::get(std::string_view name)
{
    if (auto it = _sprites.find(name); it != _sprites.end())
        return it->second.texture != nullptr ? &it->second : nullptr;
    SpriteImage image;
    // A sprite name is a plain file name: anything that could leave the folder is refused.
    const bool plain = !name.empty() && name.find('/') == std::string_view::npos &&
        name.find('\\') == std::string_view::npos && name.find("..") == std::string_view::npos;
    if (plain) {
        const auto path = _folder / (std::string(name) + ".png");
        if (SDL_Surface* surface = IMG_Load(path.c_str())) {
            // Opacity and size are read from the surface, so this comes before it is freed.
            image.opaque = fullyOpaque(surface);
            image.texture = SDL_CreateTextureFromSurface(_renderer, surface);
            image.width = surface->w;
            image.height = surface->h;
            SDL_FreeSurface(surface);
            if (image.texture != nullptr) SDL_SetTextureBlendMode(image.texture, SDL_BLENDMODE_BLEND);
        }
    }
    if (image.texture == nullptr && _log != nullptr)
        _log->warning("Sprite \"" + std::string(name) + "\" not found: " + (plain ? sdlError() : "not a plain name"));
    // A failure is stored with a null texture, so later calls return nullptr without reading the
    // disk or logging again.
    auto [it, added] = _sprites.emplace(std::string(name), image);
    return it->second.texture != nullptr ? &it->second : nullptr;
}

}  // namespace platform::render
