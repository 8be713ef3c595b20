/*
 * Draws rectangles, sprites and texts in canvas coordinates through one SDL renderer, between
 * beginFrame and endFrame. beginFrame sets scale and viewport so that the drawing calls can ignore
 * where the canvas sits in the target. The clip stack mirrors the renderer's clip, because
 * translucent fills may bypass SDL and write straight into the target surface, where they have to
 * clip themselves. Rounded corners, sprites and texts come from cached textures whose tint, alpha
 * and blend mode are shared state, so the draws set what they need just before use. endFrame lets
 * the text cache age.
 */
#include "platform/render/Painter.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>
#include <string>

namespace platform::render {

namespace {

// Clamps, then rounds to the nearest step by adding a half before the cast truncates: 0.5 gives
// 127.5 + 0.5 = 128, and 1.0 gives 255.
Uint8 channel(float value)
{
    return static_cast<Uint8>(std::clamp(value, 0.0f, 1.0f) * 255.0f + 0.5f);
}

SDL_Color sdlColor(const Color& color)
{
    return {channel(color.r), channel(color.g), channel(color.b), channel(color.a)};
}

// Edges rounded to whole canvas pixels, so touching rectangles never leave a seam.
SDL_Rect snap(const Rect& rect)
{
    const int x0 = static_cast<int>(std::lround(rect.x));
    const int y0 = static_cast<int>(std::lround(rect.y));
    // The far edge is rounded, not the width. With x 0.4 and w 10.2 the edges become 0 and 11, and
    // a neighbour starting at 10.6 also begins at 11; a width rounded to 10 would leave column 10
    // unpainted.
    const int x1 = static_cast<int>(std::lround(rect.x + rect.w));
    const int y1 = static_cast<int>(std::lround(rect.y + rect.h));
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

// Gives 0xRRGGBB and drops the alpha. Corner masks and texts are keyed by this value, so a fading
// shape keeps using one cached texture and changes only its alpha mod.
std::uint32_t packRgb(SDL_Color c)
{
    return (static_cast<std::uint32_t>(c.r) << 16) | (c.g << 8) | c.b;
}

// The mods stay on the cached texture after the draw, so they are set anew for each sprite drawn;
// otherwise the previous user's colour would show.
void tint(SDL_Texture* texture, const Color& color)
{
    const SDL_Color c = sdlColor(color);
    SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(texture, c.a);
}

// Scales by the tighter of the two ratios and centres the result: a 200 x 100 picture in a 300 x
// 300 rectangle gets scale 1.5, so 300 x 150, moved down by 75. Empty sizes return the rectangle
// unchanged, which also avoids dividing by zero.
Rect fitInside(const Rect& rect, int width, int height)
{
    if (width <= 0 || height <= 0 || rect.w <= 0 || rect.h <= 0) return rect;
    const float scale = std::min(rect.w / static_cast<float>(width), rect.h / static_cast<float>(height));
    const float w = static_cast<float>(width) * scale;
    const float h = static_cast<float>(height) * scale;
    return {rect.x + (rect.w - w) / 2, rect.y + (rect.h - h) / 2, w, h};
}

// Content larger than the room gets a start before the rectangle: size 140 in room 100 starts at
// -20 when centred and at -40 for End. drawText relies on its clip to cut that off.
float aligned(Align align, float start, float room, float size)
{
    switch (align) {
    case Align::Center: return start + (room - size) / 2;
    case Align::End: return start + room - size;
    case Align::Start: break;
    }
    return start;
}

LineAlign lineAlign(Align align)
{
    switch (align) {
    case Align::Center: return LineAlign::Center;
    case Align::End: return LineAlign::Right;
    case Align::Start: break;
    }
    return LineAlign::Left;
}

// Caps the side of a mask, which is twice the radius, at 1920 pixels.
constexpr int kLargestCorner = 960;
constexpr const char* kEllipsis = "\xE2\x80\xA6";

}  // namespace

Painter::Painter(SDL_Renderer& renderer, FontLibrary& fonts, const std::filesystem::path& resourceRoot, Log* log)
    : _renderer(&renderer), _texts(renderer, fonts), _sprites(renderer, SpriteLibrary::folderIn(resourceRoot), log)
{}

// Only the corner masks are freed here; the text and sprite members free their own textures. SDL
// destroys a renderer's textures along with it, so the painter has to go before the renderer does.
Painter::~Painter()
{
    for (auto& [radius, texture] : _corners) SDL_DestroyTexture(texture);
}

void Painter::beginFrame(Viewport placement, Color bars, bool canvasCovered)
{
    SDL_RenderSetViewport(_renderer, nullptr);
    SDL_RenderSetClipRect(_renderer, nullptr);
    SDL_RenderSetScale(_renderer, 1.0f, 1.0f);
    // A scale of zero or less counts as 1, as the offsets are divided by it further down.
    const float scale = placement.scale > 0 ? placement.scale : 1.0f;
    // With the identity placement a canvas coordinate is also a pixel of the target, which is what
    // blendDirect needs to write without converting.
    _identityPlacement = scale == 1.0f && placement.offsetX == 0.0f && placement.offsetY == 0.0f;
    int outW = 0, outH = 0;
    SDL_GetRendererOutputSize(_renderer, &outW, &outH);
    const bool noBars =
        _identityPlacement && outW == static_cast<int>(kCanvasWidth) && outH == static_cast<int>(kCanvasHeight);
    // The clear is skipped only if the caller promises to paint every pixel and the target is
    // exactly the canvas size. In any other case pixels of the previous frame could stay visible.
    if (!(canvasCovered && noBars)) {
        const SDL_Color c = sdlColor(bars);
        SDL_SetRenderDrawColor(_renderer, c.r, c.g, c.b, 255);
        SDL_RenderClear(_renderer);
    }
    // The scale is set before the viewport because SDL multiplies the viewport by the scale in
    // force. An offset of 240 at scale 0.5 is passed as 480 and ends up at 240 target pixels
    // again.
    SDL_RenderSetScale(_renderer, scale, scale);
    // The viewport is given in scaled units.
    const SDL_Rect viewport{static_cast<int>(std::lround(placement.offsetX / scale)),
                            static_cast<int>(std::lround(placement.offsetY / scale)), static_cast<int>(kCanvasWidth),
                            static_cast<int>(kCanvasHeight)};
    SDL_RenderSetViewport(_renderer, &viewport);
    // Clips left over from an unbalanced push do not reach the new frame.
    _clips.clear();
    applyClip();
}

void Painter::endFrame()
{
    _clips.clear();
    _texts.endFrame();
}

// Returns a texture of a full circle, 2 * radius on a side, in the given colour with the edge
// smoothed through alpha. fillRect cuts its four corners out of it. The cache owns the texture.
SDL_Texture* Painter::cornerMask(int radius, SDL_Color color)
{
    const auto key = std::make_pair(radius, packRgb(color));
    if (auto it = _corners.find(key); it != _corners.end()) return it->second;
    const int size = radius * 2;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_ARGB8888);
    if (surface == nullptr) return nullptr;
    SDL_LockSurface(surface);
    const float r = static_cast<float>(radius);
    for (int y = 0; y < size; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < size; ++x) {
            // Distances are taken from pixel centres, hence the half. Coverage falls from 1 to 0
            // over one pixel around the radius. For radius 10, pixel (0, 10) lies 9.51 from the
            // centre, giving coverage 0.99 and alpha 252; pixel (0, 0) lies 13.4 away and gets 0.
            const float dx = static_cast<float>(x) + 0.5f - r;
            const float dy = static_cast<float>(y) + 0.5f - r;
            const float coverage = std::clamp(r - std::sqrt(dx * dx + dy * dy) + 0.5f, 0.0f, 1.0f);
            row[x] = (static_cast<Uint32>(channel(coverage)) << 24) | key.second;
        }
    }
    SDL_UnlockSurface(surface);
    SDL_Texture* texture = SDL_CreateTextureFromSurface(_renderer, surface);
    SDL_FreeSurface(surface);
    if (texture != nullptr) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    // A null texture is stored as well, so this radius and colour are then drawn with square
    // corners without another attempt. A surface that could not be made returns earlier and is
    // tried again.
    _corners.emplace(key, texture);
    return texture;
}

// Returns true when the fill is done, including when nothing of it is visible, and false when the
// caller must go through SDL: no direct surface, a scaled or shifted canvas, or another pixel
// format.
bool Painter::blendDirect(const SDL_Rect& rect, SDL_Color color)
{
    if (_direct == nullptr || !_identityPlacement || _direct->format->format != SDL_PIXELFORMAT_ARGB8888) return false;
    // SDL's clipping does not apply to direct writes, so the rectangle is cut to the surface and
    // to the innermost clip. That clip already lies within the outer ones.
    int x0 = std::max(rect.x, 0), y0 = std::max(rect.y, 0);
    int x1 = std::min(rect.x + rect.w, _direct->w), y1 = std::min(rect.y + rect.h, _direct->h);
    if (!_clips.empty()) {
        const Clip& c = _clips.back();
        x0 = std::max(x0, c.x), y0 = std::max(y0, c.y);
        x1 = std::min(x1, c.x + c.w), y1 = std::min(y1, c.y + c.h);
    }
    // Everything queued so far must land first.
    SDL_RenderFlush(_renderer);
    if (x0 >= x1 || y0 >= y1) return true;
    // Two pixels at a time: each 8-bit channel gets a 16-bit lane, so a*src + keep*dst
    // never carries into its neighbour.
    const std::uint64_t a = color.a + (color.a >> 7);  // 0..256
    // The two weights add up to 256, so a lane reaches at most 255 * 256 = 65280 and fits in 16
    // bits, and the division is a shift by 8. Alpha 128 becomes weight 129: white over black gives
    // 255 * 129 >> 8 = 128.
    const std::uint64_t keep = 256 - a;
    const std::uint64_t rb = ((static_cast<std::uint64_t>(color.r) << 16) | color.b) * a;
    const std::uint64_t g = (static_cast<std::uint64_t>(color.g) << 8) * a;
    // The same colour in both halves of the word, already multiplied by its weight, leaves one
    // multiplication per mask for each pixel pair.
    const std::uint64_t srcRb = rb | (rb << 32);
    const std::uint64_t srcG = g | (g << 32);
    constexpr std::uint64_t kRb = 0x00FF00FF00FF00FFull;
    constexpr std::uint64_t kG = 0x0000FF000000FF00ull;
    constexpr std::uint64_t kOpaque = 0xFF000000FF000000ull;
    const auto blend2 = [&](std::uint64_t p) {
        return kOpaque | ((((p & kRb) * keep + srcRb) >> 8) & kRb) | ((((p & kG) * keep + srcG) >> 8) & kG);
    };
    for (int y = y0; y < y1; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(_direct->pixels) + y * _direct->pitch);
        int x = x0;
        for (; x + 1 < x1; x += 2) {
            std::uint64_t pair;
            // memcpy reads and writes the pair without requiring 8-byte alignment, since x0 may be
            // odd.
            std::memcpy(&pair, row + x, sizeof pair);
            pair = blend2(pair);
            std::memcpy(row + x, &pair, sizeof pair);
        }
        // An odd width leaves one pixel. The upper half of the result belongs to no pixel and is
        // dropped by the cast.
        if (x < x1) row[x] = static_cast<Uint32>(blend2(row[x]));
    }
    return true;
}

// Opaque colours overwrite through SDL and need no blending. Translucent ones try the direct
// surface first and fall back to SDL's blend. Empty bands are normal here: a radius of half the
// width leaves nothing between the corners.
void Painter::fillBand(const SDL_Rect& rect, SDL_Color color)
{
    if (rect.w <= 0 || rect.h <= 0) return;
    if (color.a != 255 && blendDirect(rect, color)) return;
    SDL_SetRenderDrawBlendMode(_renderer, color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(_renderer, color.r, color.g, color.b, color.a);
    SDL_RenderFillRect(_renderer, &rect);
}

void Painter::fillRect(Rect rect, Color color, float cornerRadius)
{
    const SDL_Rect r = snap(rect);
    if (r.w <= 0 || r.h <= 0 || color.a <= 0.0f) return;
    const SDL_Color c = sdlColor(color);
    // The radius is at most half of the shorter side, so opposite corners can meet but not
    // overlap. A radius that rounds to 0, or a mask that could not be made, ends in a plain
    // rectangle.
    const int radius = std::min({static_cast<int>(std::lround(cornerRadius)), r.w / 2, r.h / 2, kLargestCorner});
    SDL_Texture* mask = radius >= 1 ? cornerMask(radius, c) : nullptr;
    if (mask == nullptr) {
        fillBand(r, c);
        return;
    }
    // Four corners from the circle mask; three bands between them, never overlapping.
    SDL_SetTextureAlphaMod(mask, c.a);
    const int rr = radius;
    // Each row pairs a quarter of the mask with its place in the rectangle. For 100 x 60 with
    // radius 20 the corners are 20 x 20 and the bands 60 x 20, 100 x 20 and 60 x 20. An overlap
    // would show as a darker patch in a translucent colour.
    const SDL_Rect corners[4][2] = {
        {{0, 0, rr, rr}, {r.x, r.y, rr, rr}},
        {{rr, 0, rr, rr}, {r.x + r.w - rr, r.y, rr, rr}},
        {{0, rr, rr, rr}, {r.x, r.y + r.h - rr, rr, rr}},
        {{rr, rr, rr, rr}, {r.x + r.w - rr, r.y + r.h - rr, rr, rr}},
    };
    for (const auto& [src, dst] : corners) SDL_RenderCopy(_renderer, mask, &src, &dst);
    fillBand({r.x + rr, r.y, r.w - 2 * rr, rr}, c);
    fillBand({r.x, r.y + rr, r.w, r.h - 2 * rr}, c);
    fillBand({r.x + rr, r.y + r.h - rr, r.w - 2 * rr, rr}, c);
}

void Painter::drawSprite(Rect rect, std::string_view sprite, const SpriteStyle& style)
{
    if (style.color.a <= 0.0f) return;
    const SpriteImage* image = _sprites.get(sprite);
    if (image == nullptr) return;
    Rect dst = style.preserveAspect ? fitInside(rect, image->width, image->height) : rect;
    const float amount = std::clamp(style.fillAmount, 0.0f, 1.0f);
    tint(image->texture, style.color);
    // Copying without blending is only right if neither the picture nor the tint lets anything
    // through.
    SDL_SetTextureBlendMode(image->texture,
                            image->opaque && style.color.a >= 1.0f ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    // A full turn needs no wedges and takes the plain copy below.
    if (style.fill == SpriteFill::Radial360 && amount < 1.0f) {
        drawRadial(image->texture, dst, style);
        return;
    }
    SDL_Rect src{0, 0, image->width, image->height};
    // Source and destination shrink by the same share, so the picture is revealed rather than
    // squeezed. Vertical keeps the bottom part: at 0.25 a 200 pixel high picture uses rows 150 to
    // 199, and a 100 high destination moves down 75 and becomes 25 high.
    if (style.fill == SpriteFill::Horizontal) {
        src.w = static_cast<int>(std::lround(static_cast<float>(image->width) * amount));
        dst.w *= amount;
    } else if (style.fill == SpriteFill::Vertical) {
        src.h = static_cast<int>(std::lround(static_cast<float>(image->height) * amount));
        src.y = image->height - src.h;
        dst.y += dst.h * (1.0f - amount);
        dst.h *= amount;
    }
    if (src.w <= 0 || src.h <= 0) return;
    const SDL_Rect target = snap(dst);
    SDL_RenderCopy(_renderer, image->texture, &src, &target);
}

// Draws the filled part as a fan of triangles around the centre. A 200 x 100 rectangle at amount
// 0.25 has its first corner at 63.4 degrees and ends at 90, so the angles 0, 63.4 and 90 make two
// triangles.
void Painter::drawRadial(SDL_Texture* texture, Rect dst, const SpriteStyle& style)
{
    const float amount = std::clamp(style.fillAmount, 0.0f, 1.0f);
    if (amount <= 0.0f || dst.w <= 0 || dst.h <= 0) return;
    constexpr float kTurn = 2.0f * std::numbers::pi_v<float>;
    const float end = amount * kTurn;
    const float hw = dst.w / 2;
    const float hh = dst.h / 2;
    const float cx = dst.x + hw;
    const float cy = dst.y + hh;
    // Angles clockwise from the top; the rectangle's corners are breakpoints so each
    // wedge's outer edge lies on one side of the rectangle.
    const float corner = std::atan2(hw, hh);
    std::vector<float> angles{0.0f};
    for (float a : {corner, kTurn / 2 - corner, kTurn / 2 + corner, kTurn - corner})
        if (a < end) angles.push_back(a);
    angles.push_back(end);
    const SDL_Color c = sdlColor(style.color);
    // Follows the ray at this angle until it meets the nearer of the vertical and horizontal
    // edges. A ray almost parallel to an edge gets a huge distance instead of a division by zero.
    // The colour goes into the vertex because SDL_RenderGeometry ignores the texture's colour and
    // alpha mods.
    const auto vertexAt = [&](float angle) {
        const float dx = std::sin(angle);
        const float dy = -std::cos(angle);
        const float tx = std::abs(dx) > 1e-6f ? hw / std::abs(dx) : 1e9f;
        const float ty = std::abs(dy) > 1e-6f ? hh / std::abs(dy) : 1e9f;
        const float t = std::min(tx, ty);
        const float px = cx + dx * t;
        const float py = cy + dy * t;
        return SDL_Vertex{{px, py}, c, {(px - dst.x) / dst.w, (py - dst.y) / dst.h}};
    };
    const SDL_Vertex centre{{cx, cy}, c, {0.5f, 0.5f}};
    std::vector<SDL_Vertex> vertices;
    vertices.reserve((angles.size() - 1) * 3);
    for (std::size_t i = 0; i + 1 < angles.size(); ++i) {
        vertices.push_back(centre);
        vertices.push_back(vertexAt(angles[i]));
        vertices.push_back(vertexAt(angles[i + 1]));
    }
    SDL_RenderGeometry(_renderer, texture, vertices.data(), static_cast<int>(vertices.size()), nullptr, 0);
}

void Painter::drawText(Rect rect, std::string_view utf8, const TextStyle& style)
{
    if (utf8.empty() || style.color.a <= 0.0f) return;
    std::string text(utf8);
    const int room = std::max(1, static_cast<int>(std::lround(rect.w)));
    // The ellipsis applies to unwrapped text only and takes its own width out of the room: with
    // 200 pixels and an ellipsis of 20, the text may fill 180. If not even the ellipsis fits, it
    // stands alone and the clip trims it.
    if (!style.wrap && style.cut == TextCut::Ellipsis && _texts.measure(text, style.fontSize, style.bold) > room) {
        const int ellipsis = _texts.measure(kEllipsis, style.fontSize, style.bold);
        text.resize(_texts.fittingBytes(text, style.fontSize, style.bold, std::max(0, room - ellipsis)));
        text += kEllipsis;
    }
    const SDL_Color colour = sdlColor(style.color);
    // The image is made without the alpha, which is applied as a mod below, so fading a text does
    // not lay it out again.
    const TextImage* image = _texts.get(text, style.fontSize, style.bold, packRgb(colour), style.wrap ? room : 0,
                                        lineAlign(style.horizontal));
    if (image == nullptr) return;
    const float x = aligned(style.horizontal, rect.x, rect.w, static_cast<float>(image->width));
    const float y = aligned(style.vertical, rect.y, rect.h, static_cast<float>(image->height));
    const bool clip = style.cut != TextCut::Overflow;
    if (clip) pushClip(rect);
    SDL_SetTextureAlphaMod(image->texture, colour.a);
    const SDL_Rect target{static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)), image->width,
                          image->height};
    SDL_RenderCopy(_renderer, image->texture, nullptr, &target);
    if (clip) popClip();
}

void Painter::pushClip(Rect rect)
{
    const SDL_Rect r = snap(rect);
    Clip next{r.x, r.y, r.w, r.h};
    if (!_clips.empty()) {
        const Clip& outer = _clips.back();
        const int x0 = std::max(outer.x, next.x);
        const int y0 = std::max(outer.y, next.y);
        const int x1 = std::min(outer.x + outer.w, next.x + next.w);
        const int y1 = std::min(outer.y + outer.h, next.y + next.h);
        // Clips that do not meet give size 0, not a negative one, so nothing is drawn until the
        // matching pop.
        next = {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    }
    _clips.push_back(next);
    applyClip();
}

void Painter::popClip()
{
    // A pop without a push leaves the canvas unclipped.
    if (!_clips.empty()) _clips.pop_back();
    applyClip();
}

// Has to follow each change of the stack during a frame: SDL draws with the renderer's clip, while
// blendDirect reads the top of the stack.
void Painter::applyClip()
{
    if (_clips.empty()) {
        SDL_RenderSetClipRect(_renderer, nullptr);
        return;
    }
    const Clip& c = _clips.back();
    // A zero-size clip still clips everything away.
    const SDL_Rect rect{c.x, c.y, c.w, c.h};
    SDL_RenderSetClipRect(_renderer, &rect);
}

}  // namespace platform::render
