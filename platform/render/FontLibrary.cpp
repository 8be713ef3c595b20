#include "platform/render/FontLibrary.hpp"

#include <SDL_ttf.h>

#include <algorithm>
#include <array>
#include <stdexcept>

#include "platform/render/SdlLibraries.hpp"

namespace platform::render {

std::optional<std::filesystem::path> FontLibrary::findJapaneseFont()
{
    static constexpr std::array candidates = {
        "/usr/share/fonts/opentype/ipaexfont-gothic/ipaexg.ttf",
        "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
        "/usr/share/fonts/opentype/noto/NotoSansCJKjp-Regular.otf",
        "/usr/share/fonts/truetype/noto/NotoSansCJK-Regular.ttc",
    };
    for (const char* path : candidates) {
        std::error_code error;
        if (std::filesystem::is_regular_file(path, error)) return std::filesystem::path(path);
    }
    return std::nullopt;
}

namespace {
std::filesystem::path requireFont()
{
    if (auto found = FontLibrary::findJapaneseFont()) return *found;
    throw std::runtime_error("no Japanese font found: install fonts-ipaexfont-gothic (scripts/setup.sh does)");
}
}  // namespace

FontLibrary::FontLibrary() : FontLibrary(requireFont()) {}

FontLibrary::FontLibrary(std::filesystem::path fontFile) : _file(std::move(fontFile))
{
    // Open once now so a broken file fails at start, not in the middle of a frame.
    font(48, false);
}

FontLibrary::~FontLibrary()
{
    for (auto& [key, font] : _fonts) TTF_CloseFont(font);
}

TTF_Font* FontLibrary::font(int pixelSize, bool bold)
{
    const int size = std::clamp(pixelSize, 6, 400);
    const auto key = std::make_pair(size, bold);
    if (auto it = _fonts.find(key); it != _fonts.end()) return it->second;
    TTF_Font* opened = TTF_OpenFont(_file.c_str(), size);
    if (opened == nullptr) throw std::runtime_error("cannot open font " + _file.string() + ": " + sdlError());
    TTF_SetFontHinting(opened, TTF_HINTING_LIGHT);
    if (bold) TTF_SetFontStyle(opened, TTF_STYLE_BOLD);
    _fonts.emplace(key, opened);
    return opened;
}

}  // namespace platform::render
