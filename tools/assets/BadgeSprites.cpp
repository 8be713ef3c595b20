// Stars of the level select, ranking line backgrounds and the medals of the first three ranks.

#include "tools/assets/Catalog.hpp"
#include "tools/assets/Shapes.hpp"

#include <string>

namespace assets {

namespace {

constexpr int starSize = 96, rowWidth = 984, rowHeight = 144, medalSize = 96;
const Color gold = rgb(0xF2C94C), starEmpty = rgb(0x355266), accent = rgb(0xF2A33A);

Sdf starShape(float dx)
{
    // A rounded star: a sharper star grown outwards.
    return sdf::grow(sdf::star({48 + dx, 52}, 40, 17), 4.0f);
}

void drawStar(Image& image, float dx, bool earned)
{
    Sdf shape = starShape(dx);
    if (earned) {
        fill(image, shape, paint::vertical(8, 90, lighten(gold, 0.25f), darken(gold, 0.1f)));
        // Light on the upper half, an inner rim for depth.
        fillSoft(image, sdf::ellipse({42 + dx, 34}, 22, 14), paint::solid(rgb(0xFFFFFF, 0.35f)), 8, shape);
        fill(image, sdf::intersect(shape, sdf::outline(shape, 1.6f)), paint::solid(darken(gold, 0.22f)));
    } else {
        fill(image, shape, paint::solid(starEmpty));
        fill(image, sdf::intersect(shape, sdf::outline(sdf::grow(shape, -2.5f), 1.2f)),
             paint::solid(darken(starEmpty, 0.25f)));
    }
}

Image star(bool earned)
{
    Image image(starSize, starSize);
    drawStar(image, 0, earned);
    return image;
}

// Three stars side by side: the empty row below, the full row over it filled horizontally by stars / 3.
Image starRow(bool earned)
{
    Image image(3 * starSize, starSize);
    for (int i = 0; i < 3; ++i) drawStar(image, i * starSize, earned);
    return image;
}

// Rows of the ranking list. Plain rows are a faint white tint; rows of the top three a lighter panel with a
// gold edge; the player's own row is filled with the accent colour (put dark text, #1B1B1B, on it).
Image rankRow(bool top, bool self)
{
    Image image(rowWidth, rowHeight);
    Sdf row = sdf::rect(2, 2, rowWidth - 4, rowHeight - 4, 28);
    if (self) fill(image, row, paint::vertical(0, rowHeight, lighten(accent, 0.12f), darken(accent, 0.06f)));
    else if (top) fill(image, row, paint::vertical(0, rowHeight, rgb(0x3A6682), rgb(0x2C5570)));
    else fill(image, row, paint::solid(rgb(0xFFFFFF, 0.07f)));
    if (self) fillSoft(image, sdf::rect(0, -40, rowWidth, 90, 40), paint::solid(rgb(0xFFFFFF, 0.14f)), 24, row);
    // A gold stripe down the left edge marks the top three.
    if (top)
        fill(image, sdf::intersect(row, sdf::rect(0, 0, 16, rowHeight)),
             paint::vertical(0, rowHeight, lighten(gold, 0.2f), gold));
    Color edge = self ? (top ? rgb(0xFFF3D6) : darken(accent, 0.2f)) : top ? gold : rgb(0xFFFFFF, 0.14f);
    fill(image, sdf::intersect(row, sdf::outline(row, top || self ? 2.0f : 1.0f)), paint::solid(edge));
    return image;
}

Image medal(Color metal)
{
    Image image(medalSize, medalSize);
    Vec c{48, 54};
    // Ribbon tails behind the disc.
    Color ribbon = rgb(0xD9483B);
    fill(image, sdf::polygon({{24, 4}, {42, 4}, {56, 44}, {38, 44}}), paint::solid(lighten(ribbon, 0.1f)));
    fill(image, sdf::polygon({{72, 4}, {54, 4}, {40, 44}, {58, 44}}), paint::solid(ribbon));
    Sdf disc = sdf::circle(c, 38);
    fill(image, disc, paint::vertical(16, 92, lighten(metal, 0.3f), darken(metal, 0.18f)));
    Sdf inner = sdf::circle(c, 28);
    fill(image, sdf::outline(inner, 2.2f), paint::solid(darken(metal, 0.25f)));
    fill(image, sdf::grow(sdf::star(c, 17, 7), 1.5f), paint::solid(withAlpha(lighten(metal, 0.5f), 0.95f)));
    fillSoft(image, sdf::ellipse({40, 32}, 20, 10), paint::solid(rgb(0xFFFFFF, 0.35f)), 6, disc);
    fill(image, sdf::intersect(disc, sdf::outline(disc, 1.4f)), paint::solid(darken(metal, 0.35f)));
    return image;
}

}  // namespace

void addBadgeSprites(std::vector<SpriteSpec>& out)
{
    std::string s = "Stars";
    out.push_back({"star_full", starSize, starSize, s, "earned star #F2C94C", [] { return star(true); }});
    out.push_back({"star_empty", starSize, starSize, s, "star not yet earned #355266", [] { return star(false); }});
    out.push_back({"stars_row_full", 3 * starSize, starSize, s,
                   "three earned stars in a row: lay it over stars_row_empty, filled horizontally by stars / 3",
                   [] { return starRow(true); }});
    out.push_back(
        {"stars_row_empty", 3 * starSize, starSize, s, "three empty stars in a row", [] { return starRow(false); }});
    s = "Rankings";
    out.push_back(
        {"rank_bg_normal", rowWidth, rowHeight, s, "ranking line background", [] { return rankRow(false, false); }});
    out.push_back(
        {"rank_bg_top", rowWidth, rowHeight, s, "ranking line of ranks 1 to 3", [] { return rankRow(true, false); }});
    out.push_back({"rank_bg_self", rowWidth, rowHeight, s, "the player's own line (accent colour; dark text on it)",
                   [] { return rankRow(false, true); }});
    out.push_back({"rank_bg_self_top", rowWidth, rowHeight, s,
                   "the player's own line within ranks 1 to 3 (dark text on it)", [] { return rankRow(true, true); }});
    out.push_back({"rank_medal_1", medalSize, medalSize, s, "gold medal, rank 1", [] { return medal(rgb(0xF2C94C)); }});
    out.push_back(
        {"rank_medal_2", medalSize, medalSize, s, "silver medal, rank 2", [] { return medal(rgb(0xC9D3DA)); }});
    out.push_back(
        {"rank_medal_3", medalSize, medalSize, s, "bronze medal, rank 3", [] { return medal(rgb(0xCD8A52)); }});
}

}  // namespace assets
