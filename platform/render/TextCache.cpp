/*
 * Turns strings into cached textures and answers how wide they are and where they break. A line is
 * first split into runs, one for each stretch that uses the same font, and measuring, fitting,
 * breaking and rendering all build on those runs, so they agree on what is drawn. get looks an
 * image up by text, size, weight, colour, wrap width and alignment, and renders it on a miss.
 * endFrame advances the frame counter by which unused images are dropped, so it should be called
 * once per frame.
 */
#include "platform/render/TextCache.hpp"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>
#include <vector>

#include "platform/ui/Utf16.hpp"

namespace platform::render {

namespace {
// Up to this many images stay however old they are; beyond it, those unused for more than
// kUnusedFrames frames go.
constexpr std::size_t kKeptEntries = 512;
constexpr std::uint64_t kUnusedFrames = 120;
// The width a text with line breaks but no wrapping is laid out at.
constexpr int kUnwrapped = 1 << 28;

// Skips the UTF-8 continuation bytes, which have the form 10xxxxxx, so a cut does not land inside
// a character: in "aé" the step from 1 goes to 3. At the end it stays there.
std::size_t nextCharacter(std::string_view text, std::size_t at)
{
    if (at >= text.size()) return text.size();
    ++at;
    while (at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) ++at;
    return at;
}

// The reverse step: in "aé" it goes from 3 to 1, and from 0 it stays at 0.
std::size_t previousCharacter(std::string_view text, std::size_t at)
{
    if (at == 0) return 0;
    --at;
    while (at > 0 && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) --at;
    return at;
}

// Controls and the characters that only steer others (joiners, variation selectors,
// direction marks, tags): nothing to draw, and a fallback font would draw them as boxes.
bool drawsNothing(char32_t c)
{
    struct Range {
        char32_t first, last;
    };
    static constexpr Range ranges[] = {{0x0000, 0x001F}, {0x007F, 0x009F}, {0x00AD, 0x00AD}, {0x034F, 0x034F},
                                       {0x061C, 0x061C}, {0x180B, 0x180F}, {0x200B, 0x200F}, {0x202A, 0x202E},
                                       {0x2060, 0x206F}, {0xFE00, 0xFE0F}, {0xFEFF, 0xFEFF}, {0xE0000, 0xE0FFF}};
    for (const Range& r : ranges)
        if (c >= r.first && c <= r.last) return true;
    return false;
}

// A stretch of one line drawn with one font of the chain; begin and end are byte
// offsets into the line, text what is drawn of it.
struct Run {
    TTF_Font* font;
    std::size_t begin;
    std::size_t end;
    std::string text;
};

// decodeUtf8 moves `at` past each character. A new run starts only when the font changes, so a
// line in one font is a single run. The result is empty when the line has nothing to draw.
std::vector<Run> splitRuns(FontLibrary& fonts, std::string_view line, int pixelSize, bool bold)
{
    std::vector<Run> runs;
    for (std::size_t at = 0; at < line.size();) {
        const std::size_t begin = at;
        const char32_t c = decodeUtf8(line, at);
        if (drawsNothing(c)) {
            // The bytes of an undrawn character count towards the run before it but stay out of
            // its text: "A", a zero width joiner and "B" in one font give begin 0, end 5 and text
            // "AB". Such characters at the start of a line belong to no run.
            if (!runs.empty()) runs.back().end = at;
            continue;
        }
        TTF_Font* font = fonts.fontFor(c, pixelSize, bold);
        if (runs.empty() || runs.back().font != font) runs.push_back({font, begin, at, {}});
        appendUtf8(runs.back().text, c);
        runs.back().end = at;
    }
    return runs;
}

int runsWidth(const std::vector<Run>& runs)
{
    int total = 0;
    for (const Run& run : runs) {
        int width = 0;
        int height = 0;
        TTF_SizeUTF8(run.font, run.text.c_str(), &width, &height);
        total += width;
    }
    return total;
}

// How many leading bytes of the line fit in maxWidth pixels (whole characters).
std::size_t fittingPrefix(FontLibrary& fonts, std::string_view line, int pixelSize, bool bold, int maxWidth)
{
    // Each run takes its width out of the room, and the first that does not fit completely decides
    // the cut.
    int room = maxWidth;
    std::size_t fitted = 0;
    for (const Run& run : splitRuns(fonts, line, pixelSize, bold)) {
        int extent = 0;
        int count = 0;
        if (TTF_MeasureUTF8(run.font, run.text.c_str(), std::max(0, room), &extent, &count) != 0) return fitted;
        int characters = 0;
        for (std::size_t at = 0; at < run.text.size(); at = nextCharacter(run.text, at)) ++characters;
        if (count < characters) {
            // `count` is in drawn characters while the result is in bytes of the line, so the line
            // is walked again from the run's start, passing over undrawn characters without
            // counting them. Two fitting characters of three bytes each give begin + 6.
            std::size_t at = run.begin;
            for (int drawn = 0; drawn < count;)
                if (!drawsNothing(decodeUtf8(line, at))) ++drawn;
            return at;
        }
        room -= extent;
        fitted = run.end;
    }
    // The whole line fits, including undrawn characters that no run covers.
    return line.size();
}

// One line, each run on the common baseline.
SDL_Surface* renderLine(FontLibrary& fonts, std::string_view line, int pixelSize, bool bold, SDL_Color colour)
{
    const auto runs = splitRuns(fonts, line, pixelSize, bold);
    if (runs.empty()) return nullptr;
    // With a single font there is no baseline to match, so its surface is returned as it is. The
    // caller frees the surface in either case.
    if (runs.size() == 1) return TTF_RenderUTF8_Blended(runs.front().font, runs.front().text.c_str(), colour);
    std::vector<SDL_Surface*> parts;
    int width = 0;
    int ascent = 0;
    int descent = 0;
    for (const Run& run : runs) {
        SDL_Surface* part = TTF_RenderUTF8_Blended(run.font, run.text.c_str(), colour);
        // A failed part is kept as null so that parts and runs share their indices.
        parts.push_back(part);
        if (part == nullptr) continue;
        width += part->w;
        // The largest ascent fixes the common baseline and the largest descent the room below it.
        // With ascents of 40 and 44, the first part is placed 4 pixels down.
        ascent = std::max(ascent, TTF_FontAscent(run.font));
        descent = std::max(descent, part->h - TTF_FontAscent(run.font));
    }
    SDL_Surface* block = SDL_CreateRGBSurfaceWithFormat(0, std::max(1, width), std::max(1, ascent + descent), 32,
                                                        SDL_PIXELFORMAT_ARGB8888);
    if (block != nullptr) SDL_FillRect(block, nullptr, 0);
    int x = 0;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        SDL_Surface* part = parts[i];
        if (part == nullptr) continue;
        if (block != nullptr) {
            SDL_Rect at{x, ascent - TTF_FontAscent(runs[i].font), part->w, part->h};
            // Runs never overlap, so each is copied as it is, alpha included.
            SDL_SetSurfaceBlendMode(part, SDL_BLENDMODE_NONE);
            SDL_BlitSurface(part, nullptr, block, &at);
        }
        x += part->w;
        // The parts are freed here even if the block could not be made.
        SDL_FreeSurface(part);
    }
    return block;
}

bool latinWordPart(char c)
{
    // The cast matters because isalnum is undefined for negative values, which bytes of multi-byte
    // characters can be where char is signed.
    return std::isalnum(static_cast<unsigned char>(c)) != 0;
}

// Punctuation that must not open a line.
bool closesLine(std::string_view rest)
{
    // Compares whole byte sequences at the start of the rest; an empty rest matches none.
    for (std::string_view mark : {"。", "、", "」", "』", "）", "！", "？", ".", ",", "!", "?", ")"})
        if (rest.substr(0, mark.size()) == mark) return true;
    return false;
}

// Lines at most `width` pixels wide: breaks at spaces between Latin words, anywhere
// in Japanese but before a closing mark, and at newlines.
std::vector<std::string> breakLines(FontLibrary& fonts, const std::string& text, int pixelSize, bool bold, int width)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    // The bound is inclusive so that a text ending in a newline gets a last empty line: "a\n"
    // gives "a" and "".
    while (start <= text.size()) {
        const std::size_t newline = text.find('\n', start);
        const std::string paragraph =
            text.substr(start, newline == std::string::npos ? std::string::npos : newline - start);
        std::size_t from = 0;
        // The body runs at least once per paragraph, so an empty one still yields a line. After
        // that, `cut` is at least one character, which guarantees progress.
        do {
            const std::string rest = paragraph.substr(from);
            std::size_t cut = fittingPrefix(fonts, rest, pixelSize, bold, width);
            if (cut == 0) cut = nextCharacter(rest, 0);  // one character wider than the line still goes
            if (cut < rest.size() && closesLine(std::string_view(rest).substr(cut))) {
                // A mark must not open the next line: the character before the marks goes
                // down with them; only a line of nothing else lets them hang past the width.
                std::size_t back = cut;
                // For "あいう。" with room for three characters the cut is at byte 9, before the mark.
                // Going back one character gives 6, so the lines are "あい" and "う。".
                do back = previousCharacter(rest, back);
                while (back > 0 && closesLine(std::string_view(rest).substr(back)));
                if (back > 0) {
                    cut = back;
                } else {
                    while (cut < rest.size() && closesLine(std::string_view(rest).substr(cut)))
                        cut = nextCharacter(rest, cut);
                }
            }
            // A cut between two letters or digits moves back to the last space: "hello world" cut
            // at 8 is cut at 5 instead, and the space is skipped below. A word without a space
            // before it is split where the width ends; a space at position 0 is no use, as it
            // would leave an empty line.
            if (cut < rest.size() && latinWordPart(rest[cut]) && latinWordPart(rest[cut - 1])) {
                if (auto space = rest.rfind(' ', cut); space != std::string::npos && space > 0) cut = space;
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
SDL_Surface* renderWrapped(FontLibrary& fonts, const std::string& text, int pixelSize, bool bold, SDL_Color colour,
                           int width, LineAlign align)
{
    const auto lines = breakLines(fonts, text, pixelSize, bold, width);
    // Size 48 gives 62.4, so lines start 62 pixels apart.
    const int skip = static_cast<int>(std::lround(pixelSize * 1.3));
    std::vector<SDL_Surface*> rendered;
    int blockWidth = 1;
    // The last line needs its full height, not just the skip. It is at least that of the main
    // font, and more if a fallback font made the line taller.
    int lastHeight = TTF_FontHeight(fonts.font(pixelSize, bold));
    for (const auto& line : lines) {
        SDL_Surface* s = renderLine(fonts, line, pixelSize, bold, colour);
        // The block is as wide as its widest line, not as the wrap width. Lines are aligned within
        // that, and the caller places the block in its own rectangle.
        if (s != nullptr) blockWidth = std::max(blockWidth, s->w);
        rendered.push_back(s);
    }
    if (!rendered.empty() && rendered.back() != nullptr) lastHeight = std::max(lastHeight, rendered.back()->h);
    const int height = std::max(1, skip * static_cast<int>(lines.size() - 1) + lastHeight);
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
        // Empty lines have no surface but still take up their height.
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

// The returned image belongs to the cache and may be gone after an endFrame, so it should be
// fetched again each frame. A miss that fails to render returns nullptr and is not stored, so the
// next call tries again.
const TextImage* TextCache::get(std::string_view utf8, int pixelSize, bool bold, std::uint32_t rgb, int wrapWidth,
                                LineAlign align)
{
    if (utf8.empty()) return nullptr;
    if (wrapWidth < 0) wrapWidth = 0;
    // Alignment has no effect without wrapping, so it is set to one value; otherwise identical
    // images would be stored under several keys.
    if (wrapWidth == 0) align = LineAlign::Left;
    Key key{std::string(utf8), pixelSize, bold, rgb & 0xFFFFFFu, wrapWidth, align};
    if (auto it = _entries.find(key); it != _entries.end()) {
        // Marks the image as used in this frame, which keeps endFrame from dropping it.
        it->second.lastUsed = _frame;
        return &it->second.image;
    }
    const SDL_Color colour{static_cast<Uint8>(rgb >> 16), static_cast<Uint8>(rgb >> 8), static_cast<Uint8>(rgb), 255};
    // Refers to the string inside the key, so it must not be used after the key is moved into the
    // map.
    const std::string& text = std::get<0>(key);
    // A line break starts a new line, wrapped or not.
    SDL_Surface* surface = wrapWidth > 0 || text.find('\n') != std::string::npos
        ? renderWrapped(*_fonts, text, pixelSize, bold, colour, wrapWidth > 0 ? wrapWidth : kUnwrapped, align)
        : renderLine(*_fonts, text, pixelSize, bold, colour);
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
    int widest = 0;
    std::size_t start = 0;
    while (start < utf8.size()) {
        // Without another newline, find returns npos and min turns it into the end of the text.
        // Lines are measured separately and the widest counts.
        const std::size_t newline = std::min(utf8.find('\n', start), utf8.size());
        widest = std::max(widest, runsWidth(splitRuns(*_fonts, utf8.substr(start, newline - start), pixelSize, bold)));
        start = newline + 1;
    }
    return widest;
}

std::size_t TextCache::fittingBytes(std::string_view utf8, int pixelSize, bool bold, int maxWidth)
{
    return fittingPrefix(*_fonts, utf8, pixelSize, bold, maxWidth);
}

std::vector<std::string> TextCache::lines(std::string_view utf8, int pixelSize, bool bold, int wrapWidth)
{
    if (utf8.empty()) return {};
    // Uses the same breaks as get for the same width, so the number of lines matches what is
    // drawn.
    return breakLines(*_fonts, std::string(utf8), pixelSize, bold, wrapWidth > 0 ? wrapWidth : kUnwrapped);
}

void TextCache::endFrame()
{
    ++_frame;
    if (_entries.size() <= kKeptEntries) return;
    for (auto it = _entries.begin(); it != _entries.end();) {
        // An image last used in frame 10 is dropped when the counter reaches 131.
        if (_frame - it->second.lastUsed > kUnusedFrames) {
            SDL_DestroyTexture(it->second.image.texture);
            // erase returns the next entry; the old iterator is no longer valid.
            it = _entries.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace platform::render
