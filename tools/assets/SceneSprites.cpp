// The app icon, the title emblem, the background gradient and the loading ring.

#include "tools/assets/Catalog.hpp"
#include "tools/assets/Shapes.hpp"

#include <cmath>

namespace assets {

namespace {

const Color felt = rgb(0x1F7A4A), gridLine = rgb(0x0E4A2B), wood = rgb(0x3B2A1A);
// The description of the "background" sprite spells out these two values, so change them together.
// The app icon's tile also ends in backgroundTop.
const Color backgroundTop = rgb(0x0F2A3D), backgroundBottom = rgb(0x163E56);

// Call this before filling the shape itself: later layers cover earlier ones, and only the offset
// and blurred rim should stay visible.
void shadow(Image& image, const Sdf& shape, Vec offset, float blur, float alpha)
{
    fillSoft(image, sdf::move(shape, offset), paint::solid(rgb(0x000000, alpha)), blur);
}

// Layers go from back to front: shadow, face, a soft light or shade, then a thin rim. Sizes are
// fractions of r, so a disc keeps its look at any scale.
void disc(Image& image, Vec c, float r, bool black)
{
    Sdf face = sdf::circle(c, r);
    shadow(image, face, {r * 0.06f, r * 0.12f}, r * 0.14f, 0.45f);
    if (black) {
        // The gradient's centre lies 0.3 r below the disc's, so its radius of 1.3 r ends exactly
        // at the top edge.
        fill(image, face, paint::radial({c.x, c.y + r * 0.3f}, r * 1.3f, rgb(0x1C1C1C), rgb(0x080808)));
        // Passing face as the clip keeps the blurred sheen from spilling over the edge.
        fillSoft(image, sdf::ellipse({c.x, c.y - r * 0.42f}, r * 0.62f, r * 0.36f), paint::solid(rgb(0xFFFFFF, 0.18f)),
                 r * 0.22f, face);
        fill(image, sdf::outline(face, r * 0.02f), paint::solid(rgb(0x3A3A3A, 0.8f)));
    } else {
        fill(image, face, paint::vertical(c.y - r, c.y + r, rgb(0xFCFCFA), rgb(0xF4F4F0)));
        fillSoft(image, sdf::ellipse({c.x, c.y + r * 0.55f}, r * 0.95f, r * 0.6f), paint::solid(rgb(0xB9BCB2, 0.55f)),
                 r * 0.3f, face);
        fill(image, sdf::outline(face, r * 0.02f), paint::solid(rgb(0xA8ABA2, 0.9f)));
    }
}

// A framed board of cells × cells with a black and a white disc on the centre diagonal; (x, y) top left, s its side.
void emblem(Image& image, float x, float y, float s, int cells)
{
    // Measures derive from s, so the icon (188) and the title emblem (360) share one drawing.
    float frame = s * 0.045f, corner = s * 0.09f;
    Sdf outer = sdf::rect(x, y, s, s, corner);
    shadow(image, outer, {0, s * 0.025f}, s * 0.04f, 0.4f);
    fill(image, outer, paint::vertical(y, y + s, lighten(wood, 0.18f), darken(wood, 0.15f)));
    float ix = x + frame, iy = y + frame, is = s - 2 * frame;
    Sdf felted = sdf::rect(ix, iy, is, is, corner * 0.55f);
    fill(image, felted, paint::radial({ix + is / 2, iy + is / 2}, is * 0.8f, lighten(felt, 0.1f), darken(felt, 0.12f)));
    // line is half the drawn width. The floor of 1.5 keeps lines at least 3 pixels wide: s = 360
    // gives 2.88, while s = 100 would give 0.8 and be raised.
    float cell = is / cells, line = std::max(1.5f, s * 0.008f);
    std::vector<Sdf> lines;
    // Starting at 1 and stopping before cells draws the inner lines and leaves the border to the
    // frame.
    for (int k = 1; k < cells; ++k) {
        lines.push_back(sdf::rect(ix + k * cell - line, iy, 2 * line, is));
        lines.push_back(sdf::rect(ix, iy + k * cell - line, is, 2 * line));
    }
    // Joining the lines first paints the crossings once, so their smoothed edges do not add up.
    // The intersection trims line ends at the rounded corners.
    fill(image, sdf::intersect(sdf::unite(std::move(lines)), felted), paint::solid(gridLine));
    fill(image, sdf::outline(outer, s * 0.004f), paint::solid(withAlpha(lighten(wood, 0.4f), 0.6f)));
    float r = cell * 0.45f;
    // The discs take the two cells that meet at the board's centre: 4 cells give offsets of 1.5
    // and 2.5 cells, 2 cells give 0.5 and 1.5. This needs an even count, as cells / 2 is an
    // integer division.
    float near = (cells / 2 - 0.5f) * cell, far = near + cell;
    disc(image, {ix + near, iy + near}, r, true);
    disc(image, {ix + far, iy + far}, r, false);
}

Image appIcon()
{
    Image image(256, 256);
    // The margin of 4 pixels leaves room for the outline, which reaches 1 pixel outside the tile.
    Sdf tile = sdf::rect(4, 4, 248, 248, 56);
    fill(image, tile, paint::vertical(0, 256, rgb(0x1F5673), backgroundTop));
    fillSoft(image, sdf::ellipse({128, 40}, 150, 70), paint::solid(rgb(0xFFFFFF, 0.08f)), 30, tile);
    // Two cells only, so the discs still read at launcher sizes.
    emblem(image, 34, 32, 188, 2);
    fill(image, sdf::outline(tile, 1.0f), paint::solid(rgb(0xFFFFFF, 0.18f)));
    return image;
}

Image logoEmblem()
{
    Image image(480, 480);
    // A soft glow behind the board lifts it off the background.
    fillSoft(image, sdf::circle({240, 240}, 170), paint::solid(rgb(0x6FC3E8, 0.22f)), 60);
    // 60 + 360 + 60 fills the width; the board sits 8 pixels above the middle, leaving more room
    // for the shadow that falls below it.
    emblem(image, 60, 52, 360, 4);
    return image;
}

Image background()
{
    Image image(8, 1920);
    // The colour changes only with y, so a strip 8 pixels wide is enough. The rectangle covers the
    // pixels completely, so one sample gives the same result as sixteen.
    fill(image, sdf::rect(0, 0, 8, 1920), paint::vertical(0, 1920, backgroundTop, backgroundBottom), 1);
    return image;
}

Image spinner()
{
    Image image(120, 120);
    Vec c{60, 60};
    // With y growing down, -pi / 2 is 12 o'clock. The arc covers 0.8 of a turn, 288 degrees
    // clockwise from tail to head.
    const float start = -pi / 2, span = pi * 1.6f;
    // The ring fades in from its tail to a bright head, so it reads as turning clockwise.
    Paint tail = [c, start, span](Vec p) {
        float a = std::atan2(p.y - c.y, p.x - c.x) - start;
        // fmod keeps the sign of its input, so whole turns are added first: -pi / 2 becomes 3.5 pi
        // and then 1.5 pi.
        a = std::fmod(a + 4 * pi, 2 * pi);
        // Past the head, the nearer end decides (the round caps).
        float t = a <= span ? a / span : (a < span + (2 * pi - span) / 2 ? 1.0f : 0.0f);
        // Squaring t holds the tail faint for longer: alpha is 0.08 at the tail, 0.31 halfway and
        // 1 at the head.
        return rgb(0xFFFFFF, 0.08f + 0.92f * t * t);
    };
    // A faint full ring goes underneath, so the gap between head and tail still shows the track.
    fill(image, sdf::outline(sdf::circle(c, 48), 7), paint::solid(rgb(0xFFFFFF, 0.1f)));
    fill(image, sdf::arc(c, 48, start, start + span, 7), tail);
    return image;
}

// Level select tile: a raised rounded panel; the locked one is flat and grey (lay icon_lock over it).
Image levelTile(bool locked)
{
    Image image(200, 200);
    Sdf tile = sdf::rect(4, 4, 192, 192, 32);
    fillSoft(image, sdf::move(tile, {0, 5}), paint::solid(rgb(0x000000, 0.35f)), 5);
    if (locked) {
        fill(image, tile, paint::vertical(0, 200, rgb(0x3A4752), rgb(0x2E3942)));
        // outline() straddles the edge; intersecting it with the tile keeps the inner 1.5 pixels,
        // so the tile does not grow.
        fill(image, sdf::intersect(tile, sdf::outline(tile, 1.5f)), paint::solid(rgb(0xFFFFFF, 0.1f)));
    } else {
        fill(image, tile, paint::vertical(0, 200, rgb(0x3A7396), rgb(0x24506B)));
        // The shape begins above the picture, so only its lower edge at y = 60 shows. In the
        // middle of the tile the blur of 30 fades the light out between y = 30 and y = 90.
        fillSoft(image, sdf::rect(4, -60, 192, 120, 60), paint::solid(rgb(0xFFFFFF, 0.1f)), 30, tile);
        fill(image, sdf::intersect(tile, sdf::outline(tile, 1.5f)), paint::solid(rgb(0xFFFFFF, 0.22f)));
    }
    return image;
}

// Result graphics (the screen writes the words): rays behind a gold trophy badge for a win, a quiet
// blue-grey badge for a loss, a split half-black half-white disc on green for a draw.
Image resultGraphic(int outcome)
{
    // outcome 0 is a win and 1 a loss; any other value draws the draw graphic.
    Image image(360, 360);
    Vec m{180, 180};
    if (outcome == 0) {
        std::vector<Sdf> rays;
        for (int i = 0; i < 12; ++i) {
            // Rays start 30 degrees apart and are 10 degrees wide, which leaves gaps of 20.
            float a = i * pi / 6, b = a + pi / 18;
            rays.push_back(sdf::polygon({m,
                                         {m.x + 200 * std::cos(a), m.y + 200 * std::sin(a)},
                                         {m.x + 200 * std::cos(b), m.y + 200 * std::sin(b)}}));
        }
        // The triangles reach out to 200, so cutting them at 176 gives round ends. Alpha falls to
        // 0 at that same radius; at the badge's edge (112) it is still about 0.2.
        fill(image, sdf::intersect(sdf::unite(std::move(rays)), sdf::circle(m, 176)),
             paint::radial(m, 176, rgb(0xF2C94C, 0.55f), rgb(0xF2C94C, 0.0f)));
    }
    Color tone = outcome == 0 ? rgb(0xF2C94C) : outcome == 1 ? rgb(0x8FA3B0) : rgb(0x9DD3A8);
    Sdf badge = sdf::circle(m, 112);
    shadow(image, badge, {0, 8}, 14, 0.4f);
    // 68 and 292 are the badge's top and bottom, 180 - 112 and 180 + 112.
    fill(image, badge, paint::vertical(68, 292, lighten(tone, 0.25f), darken(tone, 0.12f)));
    fill(image, sdf::outline(sdf::circle(m, 96), 3), paint::solid(withAlpha(lighten(tone, 0.5f), 0.8f)));
    if (outcome == 0) {
        // Trophy in deep gold on the badge.
        Color ink = darken(tone, 0.45f);
        // The lower half of a circle of radius 48 spans x from 132 to 228, the same as the
        // rectangle above it, so the sides run on without a step.
        Sdf cup = sdf::unite(sdf::intersect(sdf::circle({180, 150}, 48), sdf::rect(0, 150, 360, 80)),
                             sdf::rect(132, 118, 96, 32, 6));
        // The rings are centred on the cup's sides. Trimming them 8 pixels inside keeps an overlap
        // with the cup but stops their inner halves from showing below the bowl.
        Sdf handles =
            sdf::unite(sdf::intersect(sdf::outline(sdf::circle({132, 152}, 22), 7), sdf::rect(0, 0, 140, 360)),
                       sdf::intersect(sdf::outline(sdf::circle({228, 152}, 22), 7), sdf::rect(220, 0, 140, 360)));
        Sdf foot =
            sdf::unite({sdf::rect(170, 194, 20, 30), sdf::rect(150, 222, 60, 14, 5), sdf::rect(138, 234, 84, 18, 6)});
        fill(image, sdf::unite({cup, handles, foot}), paint::solid(ink));
        // Growing the star by 1.5 rounds its points.
        fill(image, sdf::grow(sdf::star({180, 156}, 20, 8.5f), 1.5f), paint::solid(lighten(tone, 0.4f)));
    } else if (outcome == 1) {
        // Two chevrons pointing down.
        Color ink = darken(tone, 0.5f);
        // The second chevron is the first one moved down by 50.
        fill(image,
             sdf::unite(sdf::polyline({{136, 146}, {180, 190}, {224, 146}}, 12),
                        sdf::polyline({{136, 196}, {180, 240}, {224, 196}}, 12)),
             paint::solid(ink));
    } else {
        // Within this branch the name hides the disc() function.
        Sdf disc = sdf::circle(m, 62);
        // The halves meet at x = 180, a pixel boundary, so no pixel is shared and no seam shows.
        fill(image, sdf::intersect(disc, sdf::rect(0, 0, 180, 360)), paint::solid(rgb(0x151515)));
        fill(image, sdf::intersect(disc, sdf::rect(180, 0, 180, 360)), paint::solid(rgb(0xF4F4F0)));
        fill(image, sdf::outline(disc, 1.5f), paint::solid(rgb(0x1B1B1B, 0.5f)));
    }
    // The gloss comes last so that it lies over the artwork too, and the clip holds it inside the
    // badge.
    fillSoft(image, sdf::ellipse({160, 110}, 60, 26), paint::solid(rgb(0xFFFFFF, 0.22f)), 16, badge);
    return image;
}

// Shown beside a player while the opponent thinks: three dots; fade them in turn.
Image thinkingDots()
{
    Image image(120, 40);
    for (int i = 0; i < 3; ++i) fill(image, sdf::circle({20.0f + i * 40, 20}, 11), paint::solid(rgb(0xFFFFFF)));
    return image;
}

}  // namespace

void addSceneSprites(std::vector<SpriteSpec>& out)
{
    const std::string s = "App and scenes";
    out.push_back({"app_icon", 256, 256, s, "the app's icon (window and desktop entry)", appIcon});
    out.push_back({"logo_emblem", 480, 480, s, "title emblem: a framed board with a black and a white disc, no text",
                   logoEmblem});
    out.push_back(
        {"background", 8, 1920, s, "vertical gradient #0F2A3D → #163E56; stretch it over the canvas", background});
    // The lambdas fix the argument, because a catalogue entry's drawing function is called without
    // one. The sizes repeat those inside the functions, so keep both in step.
    out.push_back({"level_tile", 200, 200, s, "level select tile, unlocked (shadow inside the sprite)",
                   [] { return levelTile(false); }});
    out.push_back({"level_tile_locked", 200, 200, s, "level select tile, locked: lay icon_lock over it",
                   [] { return levelTile(true); }});
    out.push_back({"result_win", 360, 360, s, "result graphic: win (gold trophy badge with rays)",
                   [] { return resultGraphic(0); }});
    out.push_back({"result_lose", 360, 360, s, "result graphic: loss (blue-grey badge, chevrons down)",
                   [] { return resultGraphic(1); }});
    out.push_back({"result_draw", 360, 360, s, "result graphic: draw (green badge, half black half white disc)",
                   [] { return resultGraphic(2); }});
    out.push_back({"thinking", 120, 40, s, "three white dots: the opponent is thinking", thinkingDots});
    out.push_back({"spinner", 120, 120, s,
                   "loading ring (bright head at 12 o'clock after 0.8 of a turn); rotate it clockwise", spinner});
}

}  // namespace assets
