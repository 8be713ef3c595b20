/*
 * The helpers work on straight colours, while the picture keeps its pixels premultiplied so that
 * layers add up without division. blend() does that conversion on the way in; at() and rgba8()
 * divide by alpha on the way out. draw() goes through blend(), so parts of a source that fall
 * outside the target are dropped, whereas at() expects a position inside the picture. A new
 * picture starts fully transparent.
 */
#include "tools/assets/Image.hpp"

#include <algorithm>
#include <cmath>

namespace assets {

Color rgb(std::uint32_t hex, float alpha)
{
    return {((hex >> 16) & 0xFF) / 255.0f, ((hex >> 8) & 0xFF) / 255.0f, (hex & 0xFF) / 255.0f, alpha};
}

Color mix(Color from, Color to, float t)
{
    t = std::clamp(t, 0.0f, 1.0f);
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
            from.a + (to.a - from.a) * t};
}

Color withAlpha(Color c, float alpha)
{
    return {c.r, c.g, c.b, alpha};
}

Color lighten(Color c, float amount)
{
    // The target colour has alpha 1, so mix() would also pull the alpha up; putting c.a back keeps
    // a translucent colour translucent.
    return withAlpha(mix(c, rgb(0xFFFFFF), amount), c.a);
}

Color darken(Color c, float amount)
{
    return withAlpha(mix(c, rgb(0x000000), amount), c.a);
}

Image::Image(int width, int height)
    : _width(width), _height(height), _pixels(static_cast<std::size_t>(width) * height * 4, 0.0f)
{}

void Image::blend(int x, int y, Color c, float coverage)
{
    if (x < 0 || y < 0 || x >= _width || y >= _height) return;
    float a = std::clamp(c.a * coverage, 0.0f, 1.0f);
    if (a <= 0.0f) return;
    float* p = &_pixels[(static_cast<std::size_t>(y) * _width + x) * 4];
    float keep = 1.0f - a;
    p[0] = c.r * a + p[0] * keep;
    p[1] = c.g * a + p[1] * keep;
    p[2] = c.b * a + p[2] * keep;
    // Half-transparent over half-transparent gives 0.5 + 0.5 * 0.5 = 0.75.
    p[3] = a + p[3] * keep;
}

Color Image::at(int x, int y) const
{
    const float* p = &_pixels[(static_cast<std::size_t>(y) * _width + x) * 4];
    if (p[3] <= 0.0f) return {};
    return {p[0] / p[3], p[1] / p[3], p[2] / p[3], p[3]};
}

void Image::draw(const Image& source, int dx, int dy)
{
    for (int y = 0; y < source.height(); ++y)
        for (int x = 0; x < source.width(); ++x) blend(x + dx, y + dy, source.at(x, y), 1.0f);
}

void Image::fade(float alpha)
{
    // Colour is premultiplied, so it must shrink together with alpha; scaling alpha alone would
    // brighten what at() returns.
    for (float& v : _pixels) v *= alpha;
}

std::vector<std::uint8_t> Image::rgba8() const
{
    std::vector<std::uint8_t> out(_pixels.size());
    auto byte = [](float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    for (std::size_t i = 0; i < _pixels.size(); i += 4) {
        float a = _pixels[i + 3];
        // Fully transparent pixels store black so the file does not depend on what was blended away.
        std::uint8_t alpha = byte(a);
        // Testing the rounded byte also catches alphas too small to store, and it keeps the
        // divisions below away from zero.
        if (alpha == 0) {
            out[i] = out[i + 1] = out[i + 2] = out[i + 3] = 0;
            continue;
        }
        out[i] = byte(_pixels[i] / a);
        out[i + 1] = byte(_pixels[i + 1] / a);
        out[i + 2] = byte(_pixels[i + 2] / a);
        out[i + 3] = alpha;
    }
    return out;
}

}  // namespace assets
