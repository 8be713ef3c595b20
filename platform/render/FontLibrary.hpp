#pragma once
// The fonts text is drawn with, opened once per pixel size and weight: the one
// Japanese-capable main font (IPAexGothic first, then Noto Sans CJK), then a chain of
// fallbacks for what it lacks (Latin and other scripts, symbols and emoji, rare kanji,
// the rest of Unicode), so that any name a player can have draws as glyphs. There is no
// bold face, so bold is the fonts' synthesised style.
#include <cstddef>
#include <filesystem>
#include <map>
#include <optional>
#include <tuple>
#include <unordered_map>
#include <vector>

struct _TTF_Font;

namespace platform::render {

class FontLibrary {
public:
    // The main font and every installed fallback. Throws std::runtime_error when no
    // usable main font is installed.
    FontLibrary();
    // The main font first, then the fallbacks in the order they are asked.
    explicit FontLibrary(std::vector<std::filesystem::path> chain);
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;
    ~FontLibrary();

    // The first installed font among the ones we know render Japanese.
    static std::optional<std::filesystem::path> findJapaneseFont();
    // The installed fallbacks, in the order they are asked.
    static std::vector<std::filesystem::path> findFallbackFonts();

    const std::filesystem::path& file() const { return _files.front(); }
    const std::vector<std::filesystem::path>& files() const { return _files; }
    // The main font. Size in canvas pixels (clamped to 6..400); never null.
    _TTF_Font* font(int pixelSize, bool bold);
    // The first font of the chain with a glyph for the code point; the main font when
    // none has one (it draws its missing-glyph box).
    _TTF_Font* fontFor(char32_t codePoint, int pixelSize, bool bold);

private:
    _TTF_Font* open(std::size_t index, int pixelSize, bool bold);
    std::size_t indexFor(char32_t codePoint);

    std::vector<std::filesystem::path> _files;
    std::map<std::tuple<std::size_t, int, bool>, _TTF_Font*> _fonts;
    std::unordered_map<char32_t, std::size_t> _coverage;
};

}  // namespace platform::render
