#include "platform/render/TextCache.hpp"

#include <SDL.h>
#include <SDL_ttf.h>

namespace platform::render {

namespace {
constexpr std::size_t kKeptEntries = 512;
constexpr std::uint64_t kUnusedFrames = 120;

int ttfAlign(LineAlign align)
{
    switch (align) {
    case LineAlign::Center: return TTF_WRAPPED_ALIGN_CENTER;
    case LineAlign::Right: return TTF_WRAPPED_ALIGN_RIGHT;
    case LineAlign::Left: break;
    }
    return TTF_WRAPPED_ALIGN_LEFT;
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
    SDL_Surface* surface = nullptr;
    if (wrapWidth > 0) {
        TTF_SetFontWrappedAlign(font, ttfAlign(align));
        surface =
            TTF_RenderUTF8_Blended_Wrapped(font, std::get<0>(key).c_str(), colour, static_cast<Uint32>(wrapWidth));
    } else {
        surface = TTF_RenderUTF8_Blended(font, std::get<0>(key).c_str(), colour);
    }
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

int TextCache::lineHeight(int pixelSize, bool bold)
{
    return TTF_FontLineSkip(_fonts->font(pixelSize, bold));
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
