#include "platform/render/FontLibrary.hpp"

#include <SDL_ttf.h>

#include <algorithm>
#include <array>
#include <stdexcept>

#include "platform/render/SdlLibraries.hpp"

namespace platform::render {

namespace {

constexpr std::array japaneseFonts = {
    "/usr/share/fonts/opentype/ipaexfont-gothic/ipaexg.ttf",
    "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
    "/usr/share/fonts/opentype/noto/NotoSansCJKjp-Regular.otf",
    "/usr/share/fonts/truetype/noto/NotoSansCJK-Regular.ttc",
};

// Asked in this order for what the main font lacks (Debian packages in scripts/setup.sh).
constexpr std::array fallbackFonts = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",  // other scripts and symbols
    "/usr/share/fonts/truetype/ancient-scripts/Symbola_hint.ttf",  // symbols and emoji
    "/usr/share/fonts/truetype/hanazono/HanaMinA.ttf",  // every kanji of the BMP
    "/usr/share/fonts/truetype/hanazono/HanaMinB.ttf",  // kanji beyond the BMP
    "/usr/share/fonts/opentype/unifont/unifont.otf",  // the rest of the BMP
    "/usr/share/fonts/opentype/unifont/unifont_upper.otf",  // the rest beyond it
};

bool installed(const char* path)
{
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

std::vector<std::filesystem::path> requireChain()
{
    auto main = FontLibrary::findJapaneseFont();
    if (!main)
        throw std::runtime_error("no Japanese font found: install fonts-ipaexfont-gothic (scripts/setup.sh does)");
    std::vector<std::filesystem::path> chain{*main};
    for (auto& fallback : FontLibrary::findFallbackFonts()) chain.push_back(std::move(fallback));
    return chain;
}

}  // namespace

std::optional<std::filesystem::path> FontLibrary::findJapaneseFont()
{
    for (const char* path : japaneseFonts)
        if (installed(path)) return std::filesystem::path(path);
    return std::nullopt;
}

std::vector<std::filesystem::path> FontLibrary::findFallbackFonts()
{
    std::vector<std::filesystem::path> found;
    // Another Japanese font first: it keeps the main font's look for what it adds.
    for (const char* path : japaneseFonts)
        if (installed(path)) found.emplace_back(path);
    if (!found.empty()) found.erase(found.begin());
    for (const char* path : fallbackFonts)
        if (installed(path)) found.emplace_back(path);
    return found;
}

FontLibrary::FontLibrary() : FontLibrary(requireChain()) {}

FontLibrary::FontLibrary(std::vector<std::filesystem::path> chain) : _files(std::move(chain))
{
    if (_files.empty()) throw std::invalid_argument("FontLibrary: no font");
    // Open once now so a broken main font fails at start, not in the middle of a frame.
    font(48, false);
}

FontLibrary::~FontLibrary()
{
    for (auto& [key, font] : _fonts) TTF_CloseFont(font);
}

TTF_Font* FontLibrary::open(std::size_t index, int pixelSize, bool bold)
{
    const int size = std::clamp(pixelSize, 6, 400);
    const auto key = std::make_tuple(index, size, bold);
    if (auto it = _fonts.find(key); it != _fonts.end()) return it->second;
    const auto& file = _files[index];
    TTF_Font* opened = TTF_OpenFont(file.c_str(), size);
    if (opened == nullptr) {
        if (index == 0) throw std::runtime_error("cannot open font " + file.string() + ": " + sdlError());
        return nullptr;
    }
    TTF_SetFontHinting(opened, TTF_HINTING_LIGHT);
    if (bold) TTF_SetFontStyle(opened, TTF_STYLE_BOLD);
    _fonts.emplace(key, opened);
    return opened;
}

TTF_Font* FontLibrary::font(int pixelSize, bool bold)
{
    return open(0, pixelSize, bold);
}

std::size_t FontLibrary::indexFor(char32_t codePoint)
{
    if (auto it = _coverage.find(codePoint); it != _coverage.end()) return it->second;
    // Which glyphs a font has does not depend on its size.
    std::size_t index = 0;
    for (std::size_t i = 0; i < _files.size(); ++i) {
        TTF_Font* probe = open(i, 48, false);
        if (probe != nullptr && TTF_GlyphIsProvided32(probe, codePoint) != 0) {
            index = i;
            break;
        }
    }
    _coverage.emplace(codePoint, index);
    return index;
}

TTF_Font* FontLibrary::fontFor(char32_t codePoint, int pixelSize, bool bold)
{
    const std::size_t index = indexFor(codePoint);
    TTF_Font* found = index == 0 ? nullptr : open(index, pixelSize, bold);
    return found != nullptr ? found : font(pixelSize, bold);
}

}  // namespace platform::render
