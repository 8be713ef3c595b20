#include "platform/render/TextCache.hpp"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <vector>

namespace platform::render {

namespace {
constexpr std::size_t kKeptEntries = 512;
constexpr std::uint64_t kUnusedFrames = 120;

std::size_t nextCharacter(const std::string& text, std::size_t at)
{
    if (at >= text.size()) return text.size();
    ++at;
    while (at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) ++at;
    return at;
}

bool latinWordPart(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) != 0;
}

// Punctuation that must not open a line; it hangs at the end of the line before.
bool closesLine(std::string_view rest)
{
    for (std::string_view mark : {"ã", "ã", "ã", "ï¼", "ï¼", ".", ",", "!", "?", ")"})
        if (rest.substr(0, mark.size()) == mark) return true;
    return false;
}

// Lines at most `width` pixels wide: breaks at spaces between Latin words, anywhere
// in Japanese, and at newlines.
std::vector<std::string> breakLines(TTF_Font* font, const std::string& text, int width)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t newline = text.find('\n', start);
        const std::string paragraph =
            text.substr(start, newline == std::string::npos ? std::string::npos : newline - start);
        std::size_t from = 0;
        do {
            int extent = 0, count = 0;
            const std::string rest = paragraph.substr(from);
            TTF_MeasureUTF8(font, rest.c_str(), width, &extent, &count);
            std::size_t cut = 0;
            for (int c = 0; c < count; ++c) cut = nextCharacter(rest, cut);
            if (cut == 0) cut = nextCharacter(rest, 0);  // one character wider than the line still goes
            if (cut < rest.size()) {
                if (latinWordPart(rest[cut]) && latinWordPart(rest[cut - 1])) {
                    if (auto space = rest.rfind(' ', cut); space != std::string::npos && space > 0) cut = space;
                }
                while (cut < rest.size() && closesLine(std::string_view(rest).substr(cut)))
                    cut = nextCharacter(rest, cut);
            }
            std::string line = rest.substr(0, cut);
            while (!line.empty() && line.back() == ' ') line.pop_back();
            lines.push_back(std::move(line));
            from += cut;
            while (from < paragraph.size() && paragraph[from] == ' ') ++from;
        } while (from < paragraph.size());
        if (newline == std::string::npos) break;
        start = newline + 1;
    }
    return lines;
}

// Wrapped lines 1.3 font sizes apart (the font's own line skip is tight for Japanese),
// each aligned in the block.
SDL_Surface* renderWrapped(TTF_Font* font, const std::string& text, SDL_Color colour, int width, LineAlign align,
                           int pixelSize)
{
    const auto lines = breakLines(font, text, width);
    const int skip = static_cast<int>(std::lround(pixelSize * 1.3));
    std::vector<SDL_Surface*> rendered;
    int blockWidth = 1;
    for (const auto& line : lines) {
        SDL_Surface* s = line.empty() ? nullptr : TTF_RenderUTF8_Blended(font, line.c_str(), colour);
        if (s != nullptr) blockWidth = std::max(blockWidth, s->w);
        rendered.push_back(s);
    }
    const int lineHeight = TTF_FontHeight(font);
    const int height = std::max(1, skip * static_cast<int>(lines.size() - 1) + lineHeight);
    SDL_Surface* block = SDL_CreateRGBSurfaceWithFormat(0, blockWidth, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (block != nullptr) SDL_FillRect(block, nullptr, 0);
    int y = 0;
    for (SDL_Surface* s : rendered) {
        if (s != nullptr && block != nullptr) {
            const int x = align == LineAlign::Center ? (blockWidth - s->w) / 2
                : align == LineAlign::Right          ? blockWidth - s->w
                                                     : 0;
            SDL_Rect at{x, y, s->w, s->h};
            // Lines never overlap, so each is copied as it is, alpha included.
            SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
            SDL_BlitSurface(s, nullptr, block, &at);
        }
        if (s != nullptr) SDL_FreeSurface(s);
        y += skip;
    }
    return block;
}
}  // namespace

TextCache::TextCache(SDL_Renderer& renderer, FontLibrary& fonts) : _renderer(&renderer), _fonts(&fonts) {}

TextCache::~TextCache()
{
    for (auto& [key, entry] : _entries) SDL_DestroyTexture(entry.image.texture);
}

const TextImage* TextCache::get(std::string_view utf8, int pixelSize, bool bold, std::uint32_t rgb, int wrapWidth,
                                LineAlign align)
{
    if (utf8.empty()) return nullptr;
    if (wrapWidth < 0) wrapWidth = 0;
    if (wrapWidth == 0) align = LineAlign::Left;
    Key key{std::string(utf8), pixelSize, bold, rgb & 0xFFFFFFu, wrapWidth, align};
    if (auto it = _entries.find(key); it != _entries.end()) {
        it->second.lastUsed = _frame;
        return &it->second.image;
    }
    TTF_Font* font = _fonts->font(pixelSize, bold);
    const SDL_Color colour{static_cast<Uint8>(rgb >> 16), static_cast<Uint8>(rgb >> 8), static_cast<Uint8>(rgb), 255};
    SDL_Surface* surface = wrapWidth > 0 ? renderWrapped(font, std::get<0>(key), colour, wrapWidth, align, pixelSize)
                                         : TTF_RenderUTF8_Blended(font, std::get<0>(key).c_str(), colour);
    if (surface == nullptr) return nullptr;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(_renderer, surface);
    const int width = surface->w;
    const int height = surface->h;
    SDL_FreeSurface(surface);
    if (texture == nullptr) return nullptr;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    auto [it, added] = _entries.emplace(std::move(key), Entry{{texture, width, height}, _frame});
    return &it->second.image;
}

int TextCache::measure(std::string_view utf8, int pixelSize, bool bold)
{
    if (utf8.empty()) return 0;
    int width = 0;
    int height = 0;
    TTF_SizeUTF8(_fonts->font(pixelSize, bold), std::string(utf8).c_str(), &width, &height);
    return width;
}

std::size_t TextCache::fittingBytes(std::string_view utf8, int pixelSize, bool bold, int maxWidth)
{
    const std::string text(utf8);
    int extent = 0;
    int count = 0;
    if (TTF_MeasureUTF8(_fonts->font(pixelSize, bold), text.c_str(), maxWidth, &extent, &count) != 0) return 0;
    // count is in characters; walk that many UTF-8 sequences.
    std::size_t bytes = 0;
    for (int c = 0; c < count && bytes < text.size(); ++c) {
        ++bytes;
        while (bytes < text.size() && (static_cast<unsigned char>(text[bytes]) & 0xC0) == 0x80) ++bytes;
    }
    return bytes;
}

void TextCache::endFrame()
{
    ++_frame;
    if (_entries.size() <= kKeptEntries) return;
    for (auto it = _entries.begin(); it != _entries.end();) {
        if (_frame - it->second.lastUsed > kUnusedFrames) {
            SDL_DestroyTexture(it->second.image.texture);
            it = _entries.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace platform::render
