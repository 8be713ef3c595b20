// Stars of the level select, ranking line backgrounds and the medals of the first three ranks.

#include "tools/assets/Catalog.hpp"
#include "tools/assets/Shapes.hpp"

#include <string>

namespace assets {

namespace {

constexpr int starSize = 96, rowWidth = 984, rowHeight = 144, medalSize = 96;
const Color gold = rgb(0xF2C94C), starEmpty = rgb(0x355266), accent = rgb(0xF2A33A);

Sdf starShape()
{
    // A rounded star: a sharper star grown outwards.
    return sdf::grow(sdf::star({48, 52}, 40, 17), 4.0f);
}

Image star(bool earned)
{
    Image image(starSize, starSize);
    Sdf shape = starShape();
    if (earned) {
        fill(image, shape, paint::vertical(8, 90, lighten(gold, 0.25f), darken(gold, 0.1f)));
        // Light on the upper half, an inner rim for depth.
        fillSoft(image, sdf::ellipse({42, 34}, 22, 14), paint::solid(rgb(0xFFFFFF, 0.35f)), 8, shape);
        fill(image, sdf::intersect(shape, sdf::outline(shape, 1.6f)), paint::solid(darken(gold, 0.22f)));
    } else {
        fill(image, shape, paint::solid(starEmpty));
        fill(image, sdf::intersect(shape, sdf::outline(sdf::grow(shape, -2.5f), 1.2f)),
             paint::solid(darken(starEmpty, 0.25f)));
    }
    return image;
}

Image rankRow(bool top, bool self)
{
    Image image(rowWidth, rowHeight);
    Sdf row = sdf::rect(2, 2, rowWidth - 4, rowHeight - 4, 28);
    Color base = self ? accent : top ? gold : rgb(0xFFFFFF);
    float alpha = self ? 0.34f : top ? 0.16f : 0.07f;
    fill(image, row,
         paint::linear({0, 0}, {rowWidth, 0}, withAlpha(base, alpha * 1.25f), withAlpha(base, alpha * 0.75f)));
    // A bright stripe down the left edge marks the top ranks.
    if (top)
        fill(image, sdf::intersect(row, sdf::rect(0, 0, 14, rowHeight)),
             paint::vertical(0, rowHeight, lighten(gold, 0.2f), gold));
    Color edge = top ? gold : self ? accent : rgb(0xFFFFFF);
    fill(image, sdf::intersect(row, sdf::outline(row, top || self ? 2.0f : 1.0f)),
         paint::solid(withAlpha(edge, top || self ? 0.85f : 0.14f)));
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
    s = "Rankings";
    out.push_back(
        {"rank_bg_normal", rowWidth, rowHeight, s, "ranking line background", [] { return rankRow(false, false); }});
    out.push_back(
        {"rank_bg_top", rowWidth, rowHeight, s, "ranking line of ranks 1 to 3", [] { return rankRow(true, false); }});
    out.push_back(
        {"rank_bg_self", rowWidth, rowHeight, s, "the player's own line", [] { return rankRow(false, true); }});
    out.push_back({"rank_bg_self_top", rowWidth, rowHeight, s, "the player's own line within ranks 1 to 3",
                   [] { return rankRow(true, true); }});
    out.push_back({"rank_medal_1", medalSize, medalSize, s, "gold medal, rank 1", [] { return medal(rgb(0xF2C94C)); }});
    out.push_back(
        {"rank_medal_2", medalSize, medalSize, s, "silver medal, rank 2", [] { return medal(rgb(0xC9D3DA)); }});
    out.push_back(
        {"rank_medal_3", medalSize, medalSize, s, "bronze medal, rank 3", [] { return medal(rgb(0xCD8A52)); }});
}

}  // namespace assets
