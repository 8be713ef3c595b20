#pragma once
// The one Japanese-capable font, opened once per pixel size and weight. IPAexGothic
// first, then Noto Sans CJK; there is no bold face, so bold is the font's
// synthesised style.
#include <filesystem>
#include <map>
#include <optional>
#include <utility>

struct _TTF_Font;

namespace platform::render {

class FontLibrary {
public:
    // Throws std::runtime_error when no usable font is installed.
    FontLibrary();
    explicit FontLibrary(std::filesystem::path fontFile);
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;
    ~FontLibrary();

    // The first installed font among the ones we know render Japanese.
    static std::optional<std::filesystem::path> findJapaneseFont();

    const std::filesystem::path& file() const { return _file; }
    // Size in canvas pixels (clamped to 6..400); never null.
    _TTF_Font* font(int pixelSize, bool bold);

private:
    std::filesystem::path _file;
    std::map<std::pair<int, bool>, _TTF_Font*> _fonts;
};

}  // namespace platform::render
