// Tabular digits for clocks and counts, drawn as round-capped strokes.

#include "tools/assets/Catalog.hpp"
#include "tools/assets/Shapes.hpp"

#include <string>

namespace assets {

namespace {

constexpr int width = 44, height = 72;
constexpr float pen = 4.5f;  // half the stroke width

// Glyph strokes on a 44 × 72 cell; the figure spans x 7..37, y 7..65.
Sdf glyph(int digit)
{
    using namespace sdf;
    // These are centre lines of strokes, so the ink reaches a further 4.5 out: x from 2.5 to 41.5
    // and y from 2.5 to 69.5.
    const float l = 7, r = 37, t = 7, b = 65, cx = 22;
    switch (digit) {
    // The corner radius equals the half width of 15, which turns the top and bottom into half
    // circles.
    case 0: return outline(box({cx, 36}, {15, 29}, 15), pen);
    case 1: return unite(capsule({25, t}, {25, b}, pen), capsule({25, t}, {13, 17}, pen));
    case 2:
        return unite({arc({cx, 22}, 15, pi * 0.95f, pi * 2.2f, pen), capsule({35.6f, 27.7f}, {l, b}, pen),
                      capsule({l, b}, {r, b}, pen)});
    case 3:
        // Angles grow clockwise from the right, so pi to 2.5 pi runs from the left over the top
        // and the right to the bottom. The end angle may pass 2 pi, because arc() works with the
        // difference.
        return unite({arc({cx, 21}, 14, pi * 1.0f, pi * 2.5f, pen), arc({cx, 49}, 16, pi * 1.5f, pi * 2.95f, pen),
                      capsule({20, 35}, {cx, 35}, pen)});
    case 4:
        return unite(
            {capsule({29, t}, {l, 48}, pen), capsule({l, 48}, {r + 1, 48}, pen), capsule({29, 30}, {29, b}, pen)});
    case 5:
        return unite({capsule({35, t}, {11, t}, pen), capsule({11, t}, {9, 34}, pen),
                      arc({cx, 47}, 17, pi * 1.18f, pi * 2.82f, pen)});
    case 6: return unite(outline(circle({cx, 48}, 15.5f), pen), arc({42, 46}, 34, pi * 1.04f, pi * 1.42f, pen));
    case 7: return unite(capsule({l, t}, {r, t}, pen), capsule({r, t}, {16, b}, pen));
    case 8: return unite(outline(circle({cx, 20.5f}, 13.5f), pen), outline(circle({cx, 49}, 16), pen));
    // The 9 is the 6 turned half a turn about the cell's centre (22, 36): (22, 48) becomes (22,
    // 24), (42, 46) becomes (2, 26), and the angles drop by pi. A value outside 0..8 also lands
    // here.
    default: return unite(outline(circle({cx, 24}, 15.5f), pen), arc({2, 26}, 34, pi * 0.04f, pi * 0.42f, pen));
    }
}

Image digit(int d)
{
    Image image(width, height);
    fill(image, glyph(d), paint::solid(rgb(0xFFFFFF)));
    return image;
}

Image colon()
{
    Image image(width / 2, height);
    // The cell is 22 wide, so x = 11 centres the dots.
    fill(image, sdf::unite(sdf::circle({11, 27}, 5), sdf::circle({11, 53}, 5)), paint::solid(rgb(0xFFFFFF)));
    return image;
}

}  // namespace

void addNumberSprites(std::vector<SpriteSpec>& out)
{
    const std::string s = "Digits";
    // The lambda copies d, so its entry still draws the right digit after the loop has ended.
    for (int d = 0; d <= 9; ++d)
        out.push_back({"digit_" + std::to_string(d), width, height, s,
                       "white tabular digit " + std::to_string(d) + " for clocks and counts",
                       [d] { return digit(d); }});
    out.push_back({"digit_colon", width / 2, height, s, "the \":\" of a clock (half a digit wide)", colon});
}

}  // namespace assets
