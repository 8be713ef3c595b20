#pragma once
// Rendered texts, kept as textures in their colour (blitting a tinted texture costs
// several times more in the software renderer); a fade is the alpha given when
// drawn. A text is rendered once (TTF_RenderUTF8_Blended, each character with the
// first font of the library's chain that has it; a wrapped text, or one with line
// breaks, line by line, 1.3 font sizes apart, breaking between Latin words and
// anywhere in Japanese, never before a closing mark) and dropped after it has gone
// unused for a while.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "platform/render/FontLibrary.hpp"

struct SDL_Renderer;
struct SDL_Texture;

namespace platform::render {

enum class LineAlign { Left, Center, Right };

struct TextImage {
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;
};

class TextCache {
public:
    TextCache(SDL_Renderer& renderer, FontLibrary& fonts);
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;
    ~TextCache();

    // The text rendered on one line (wrapWidth 0) or wrapped at wrapWidth pixels with
    // its lines aligned; nullptr for an empty text or one the font cannot render.
    // rgb is the colour as 0xRRGGBB.
    const TextImage* get(std::string_view utf8, int pixelSize, bool bold, std::uint32_t rgb, int wrapWidth = 0,
                         LineAlign align = LineAlign::Left);
    // Width of the text on one line, in pixels.
    int measure(std::string_view utf8, int pixelSize, bool bold);
    // How many leading bytes of the text fit in maxWidth pixels on one line (whole characters).
    std::size_t fittingBytes(std::string_view utf8, int pixelSize, bool bold, int maxWidth);
    // The lines of the text wrapped at wrapWidth pixels (0: at its line breaks only).
    std::vector<std::string> lines(std::string_view utf8, int pixelSize, bool bold, int wrapWidth);

    // Ends a frame: entries unused for many frames go once the cache is large.
    void endFrame();

private:
    using Key = std::tuple<std::string, int, bool, std::uint32_t, int, LineAlign>;
    struct Entry {
        TextImage image;
        std::uint64_t lastUsed = 0;
    };

    SDL_Renderer* _renderer;
    FontLibrary* _fonts;
    std::map<Key, Entry, std::less<>> _entries;
    std::uint64_t _frame = 0;
};

}  // namespace platform::render
