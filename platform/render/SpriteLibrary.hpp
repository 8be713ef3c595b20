#pragma once
// Sprites by name: resources/ui/sprites/<name>.png, loaded on first use and kept as
// textures of one renderer. A missing or broken picture is reported once to the log
// and then draws nothing.
#include <filesystem>
#include <map>
#include <string>
#include <string_view>

struct SDL_Renderer;
struct SDL_Texture;

namespace platform {
class Log;
}

namespace platform::render {

struct SpriteImage {
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;
    bool opaque = false;  // no transparent pixel: drawn without blending when not faded
};

class SpriteLibrary {
public:
    SpriteLibrary(SDL_Renderer& renderer, std::filesystem::path folder, Log* log);
    SpriteLibrary(const SpriteLibrary&) = delete;
    SpriteLibrary& operator=(const SpriteLibrary&) = delete;
    ~SpriteLibrary();

    // The folder of the sprites under a resource root.
    static std::filesystem::path folderIn(const std::filesystem::path& resourceRoot);

    // nullptr when there is no such picture.
    const SpriteImage* get(std::string_view name);

private:
    SDL_Renderer* _renderer;
    std::filesystem::path _folder;
    Log* _log;
    std::map<std::string, SpriteImage, std::less<>> _sprites;  // a null texture marks a missing one
};

}  // namespace platform::render
