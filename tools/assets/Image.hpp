#pragma once
// An RGBA picture in floating point, composited source-over; written out as 8-bit straight alpha.

#include <cstdint>
#include <vector>

namespace assets {

// Straight (not premultiplied) colour, each channel 0..1.
struct Color {
    float r = 0, g = 0, b = 0, a = 0;
};

Color rgb(std::uint32_t hex, float alpha = 1.0f);
Color mix(Color from, Color to, float t);
Color withAlpha(Color c, float alpha);
Color lighten(Color c, float amount);  // towards white
Color darken(Color c, float amount);  // towards black

class Image {
public:
    Image(int width, int height);

    int width() const { return _width; }
    int height() const { return _height; }

    // Composites colour c over the pixel, weighted by coverage 0..1.
    void blend(int x, int y, Color c, float coverage);
    Color at(int x, int y) const;
    // Composites another picture over this one with its top-left corner at (dx, dy).
    void draw(const Image& source, int dx, int dy);
    // Multiplies every pixel's alpha by alpha.
    void fade(float alpha);

    std::vector<std::uint8_t> rgba8() const;

private:
    int _width, _height;
    std::vector<float> _pixels;  // premultiplied RGBA
};

}  // namespace assets
