/*
 * Tiles pictures into one preview image: contactSheet paints the background, then sends each
 * picture through shrinkToFit and draws the result centred in its cell, filling rows from left to
 * right.
 */
#include "tools/assets/ContactSheet.hpp"

#include "tools/assets/Shapes.hpp"

#include <algorithm>
#include <cmath>

namespace assets {

Image shrinkToFit(const Image& source, int limit)
{
    int longest = std::max(source.width(), source.height());
    if (longest <= limit) return source;
    float factor = static_cast<float>(longest) / limit;
    int w = std::max(1, static_cast<int>(source.width() / factor)),
        h = std::max(1, static_cast<int>(source.height() / factor));
    Image out(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // The source pixels averaged into this one, at least one per axis: at factor 2.5, x =
            // 1 covers 2 to 4.
            int x0 = static_cast<int>(x * factor), x1 = std::max(x0 + 1, static_cast<int>((x + 1) * factor));
            int y0 = static_cast<int>(y * factor), y1 = std::max(y0 + 1, static_cast<int>((y + 1) * factor));
            float r = 0, g = 0, b = 0, a = 0;
            int n = 0;
            for (int sy = y0; sy < std::min(y1, source.height()); ++sy)
                for (int sx = x0; sx < std::min(x1, source.width()); ++sx) {
                    Color c = source.at(sx, sy);
                    // Colours are weighted by alpha, so clear pixels do not tint the result. One
                    // opaque white pixel among three clear ones gives white at alpha 0.25.
                    r += c.r * c.a, g += c.g * c.a, b += c.b * c.a, a += c.a;
                    ++n;
                }
            if (a > 0) out.blend(x, y, {r / a, g / a, b / a, a / n}, 1.0f);
        }
    return out;
}

Image contactSheet(const std::vector<Image>& pictures, int cellSize, int columns)
{
    // Rounds up: 7 pictures in 3 columns need 3 rows. columns must be above 0.
    int rows = (static_cast<int>(pictures.size()) + columns - 1) / columns;
    Image sheet(columns * cellSize, std::max(rows, 1) * cellSize);
    fill(sheet, sdf::rect(0, 0, sheet.width(), sheet.height()),
         paint::vertical(0, sheet.height(), rgb(0x0F2A3D), rgb(0x163E56)), 1);
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        // Leaves a margin of at least 4 px on each side.
        Image picture = shrinkToFit(pictures[i], cellSize - 8);
        int cx = static_cast<int>(i % columns) * cellSize, cy = static_cast<int>(i / columns) * cellSize;
        sheet.draw(picture, cx + (cellSize - picture.width()) / 2, cy + (cellSize - picture.height()) / 2);
    }
    return sheet;
}

}  // namespace assets
