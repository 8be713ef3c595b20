// Icons: white shapes on transparent, 96 px, tinted by the image colour.

#include "tools/assets/Catalog.hpp"
#include "tools/assets/Shapes.hpp"

#include <cmath>
#include <string>
#include <utility>

namespace assets {

namespace {

using namespace sdf;

constexpr int size = 96;
constexpr float w = 5.0f;  // half the stroke width
const Vec mid{48, 48};

// A filled triangle with softly rounded corners.
Sdf roundTriangle(Vec a, Vec b, Vec c, float round = 3.0f)
{
    // Shrink towards the centroid, then grow back by the same amount: rounded corners, same size.
    Vec g{(a.x + b.x + c.x) / 3, (a.y + b.y + c.y) / 3};
    // Moves a corner 2 * round towards the centroid. In an equilateral triangle that shifts each
    // side by round, which grow then restores; in others the match is only rough. Corners must lie
    // further than 2 * round from the centroid, or the triangle collapses or flips.
    auto in = [&](Vec p) {
        Vec d{p.x - g.x, p.y - g.y};
        float len = std::sqrt(d.x * d.x + d.y * d.y);
        float k = (len - round * 2.0f) / len;
        return Vec{g.x + d.x * k, g.y + d.y * k};
    };
    return grow(polygon({in(a), in(b), in(c)}), round);
}

// At scale 1 the head ends 13 px below its centre and the shoulders start at 18, leaving a 5 px
// gap. The rectangle cuts the ellipse flat at 43, just below its widest line at 40.
Sdf person(Vec head, float scale)
{
    Sdf h = circle(head, 13 * scale);
    Sdf body = intersect(ellipse({head.x, head.y + 40 * scale}, 26 * scale, 22 * scale),
                         rect(head.x - 30 * scale, head.y + 18 * scale, 60 * scale, 25 * scale));
    return unite(h, body);
}

Sdf back()
{
    return unite(polyline({{44, 24}, {20, 48}, {44, 72}}, w), capsule({22, 48}, {76, 48}, w));
}
Sdf pause()
{
    return unite(rect(26, 20, 16, 56, 5), rect(54, 20, 16, 56, 5));
}

Sdf settings()
{
    std::vector<Sdf> teeth;
    // One tooth at the top, turned in steps of 45 degrees. It reaches from y = 10 to 30 and the
    // disc's edge is at 20, so half of it stands out.
    for (int i = 0; i < 8; ++i) teeth.push_back(rotate(rect(40, 10, 16, 20, 4), mid, i * pi / 4));
    Sdf gear = unite(circle(mid, 28), unite(std::move(teeth)));
    return subtract(gear, circle(mid, 11));
}

Sdf replay()
{
    // Angles grow clockwise, as y points down. The arc starts at the top and sweeps 279 degrees,
    // ending at the left just above the middle, which leaves a gap for the arrow head.
    const float radius = 26, a0 = -pi * 0.5f, a1 = a0 + pi * 1.55f;
    Sdf ring = arc(mid, radius, a0, a1, w);
    // Arrow head on the leading end, pointing along the turn.
    Vec e{mid.x + radius * std::cos(a1), mid.y + radius * std::sin(a1)};
    // t points along the turn and n outwards. The tip lies 16 px ahead of the arc's end and the
    // base 2 px behind it, so head and ring overlap.
    Vec t{-std::sin(a1), std::cos(a1)}, n{std::cos(a1), std::sin(a1)};
    Sdf head = roundTriangle({e.x + t.x * 16, e.y + t.y * 16}, {e.x - t.x * 2 + n.x * 14, e.y - t.y * 2 + n.y * 14},
                             {e.x - t.x * 2 - n.x * 14, e.y - t.y * 2 - n.y * 14}, 2.0f);
    return unite(ring, head);
}

Sdf first()
{
    return unite(rect(18, 22, 11, 52, 4), roundTriangle({76, 22}, {76, 74}, {32, 48}));
}
Sdf prev()
{
    return roundTriangle({68, 20}, {68, 76}, {24, 48});
}
Sdf next()
{
    return roundTriangle({28, 20}, {28, 76}, {72, 48});
}
Sdf last()
{
    // Mirroring about the middle of the icon keeps the two buttons symmetric when first changes.
    return mirrorX(first(), 48);
}

Sdf home()
{
    Sdf roof = polyline({{14, 46}, {48, 16}, {82, 46}}, w);
    // The door reaches y = 86, past the wall's end at 80, so it opens through the bottom edge.
    Sdf house = subtract(rect(24, 40, 48, 40, 5), rect(41, 56, 14, 30, 3));
    return unite(roof, house);
}

Sdf lock()
{
    // The shackle is cut at y = 46 and the body starts at 42; the overlap leaves no seam.
    Sdf shackle = intersect(outline(box({48, 36}, {15, 20}, 15), w), rect(0, 0, 96, 46));
    Sdf body = rect(20, 42, 56, 40, 8);
    Sdf hole = unite(circle({48, 58}, 6), rect(45, 58, 6, 13, 3));
    return unite(shackle, subtract(body, hole));
}

Sdf trophy()
{
    // The lower half of a disc, cut at y = 30, meets the rim that ends there.
    Sdf cup = unite(intersect(circle({48, 30}, 24), rect(0, 30, 96, 40)), rect(24, 14, 48, 16, 3));
    Sdf handles = unite(intersect(outline(circle({24, 32}, 11), 4), rect(0, 0, 30, 96)),
                        intersect(outline(circle({72, 32}, 11), 4), rect(66, 0, 30, 96)));
    Sdf stem = rect(43, 50, 10, 16);
    Sdf base = unite(rect(32, 64, 32, 8, 3), rect(26, 72, 44, 10, 4));
    return unite({cup, handles, stem, base});
}

Sdf records()
{
    // The gap cut from the top edge is 24 px wide and the clip 28, so the clip covers both ends.
    Sdf board = subtract(outline(rect(20, 16, 56, 68, 9), w), rect(36, 10, 24, 12));
    Sdf clip = rect(34, 10, 28, 14, 5);
    Sdf lines = unite(
        {capsule({34, 42}, {62, 42}, w - 1), capsule({34, 56}, {62, 56}, w - 1), capsule({34, 70}, {52, 70}, w - 1)});
    return unite({board, clip, lines});
}

Sdf ranking()
{
    // The three bars share the base line y = 84: 28 + 56, 46 + 38 and 56 + 28.
    return unite({rect(34, 28, 28, 56, 4), rect(8, 46, 24, 38, 4), rect(64, 56, 24, 28, 4),
                  grow(star({48, 14}, 10, 4.2f), 1.0f)});
}

Sdf mypage()
{
    return person({48, 30}, 1.25f);
}

Sdf match()
{
    Sdf front = person({58, 36}, 1.0f);
    // The figure behind loses the front one's shape grown by 5 px. In a single colour that gap is
    // what keeps the two apart.
    Sdf behind = subtract(person({34, 30}, 0.9f), grow(front, 5));
    return unite(front, behind);
}

Sdf practice()
{
    return unite({outline(circle(mid, 32), w), outline(circle(mid, 18), w), circle(mid, 7)});
}

Sdf bot()
{
    Sdf head = rect(18, 30, 60, 46, 14);
    Sdf eyes = unite(circle({36, 52}, 7), circle({60, 52}, 7));
    Sdf mouth = rect(38, 64, 20, 5, 2.5f);
    Sdf antenna = unite(capsule({48, 30}, {48, 18}, 3.5f), circle({48, 15}, 6));
    Sdf ears = unite(rect(10, 44, 10, 18, 3), rect(76, 44, 10, 18, 3));
    // Eyes and mouth are holes, since an icon is filled with just one colour.
    return unite({subtract(head, unite(eyes, mouth)), antenna, ears});
}

Sdf speaker()
{
    return unite(rect(12, 36, 18, 24, 3), polygon({{26, 36}, {48, 18}, {48, 78}, {26, 60}}));
}

Sdf soundOn()
{
    // Both arcs are centred on (48, 48) and span 54 degrees above and below the direction to the
    // right.
    return unite(
        {speaker(), arc({48, 48}, 14, -pi * 0.3f, pi * 0.3f, 4.5f), arc({48, 48}, 28, -pi * 0.3f, pi * 0.3f, 4.5f)});
}

Sdf soundOff()
{
    return unite({speaker(), capsule({60, 36}, {82, 60}, w), capsule({82, 36}, {60, 60}, w)});
}
Sdf close()
{
    return unite(capsule({24, 24}, {72, 72}, w + 1), capsule({72, 24}, {24, 72}, w + 1));
}
Sdf check()
{
    return polyline({{18, 50}, {38, 70}, {78, 28}}, w + 1);
}

Image icon(const Sdf& shape)
{
    Image image(size, size);
    fill(image, shape, paint::solid(rgb(0xFFFFFF)));
    return image;
}

}  // namespace

void addIconSprites(std::vector<SpriteSpec>& out)
{
    // Holds pointers to the shape functions, so a shape is built only when its sprite is drawn.
    // Row order is the order in ASSETS.md.
    const std::vector<std::pair<std::string, std::pair<std::string, Sdf (*)()>>> icons = {
        {"back", {"back arrow", back}},
        {"pause", {"pause", pause}},
        {"settings", {"settings gear", settings}},
        {"replay", {"replay / play again (circular arrow)", replay}},
        {"first", {"replay: to the first move", first}},
        {"prev", {"replay: one move back", prev}},
        {"next", {"replay: one move on", next}},
        {"last", {"replay: to the last move", last}},
        {"home", {"home (title screen)", home}},
        {"lock", {"locked level", lock}},
        {"trophy", {"win, result", trophy}},
        {"records", {"records list", records}},
        {"ranking", {"rankings (podium)", ranking}},
        {"mypage", {"my page (a person)", mypage}},
        {"match", {"online match (two people)", match}},
        {"practice", {"practice (target)", practice}},
        {"bot", {"bot opponent (robot)", bot}},
        {"sound_on", {"sound on", soundOn}},
        {"sound_off", {"sound off", soundOff}},
        {"close", {"close", close}},
        {"check", {"check mark (chosen avatar, done)", check}},
    };
    for (const auto& [name, entry] : icons) {
        // Copied out because icons is gone once this function returns, while the lambda is called
        // later.
        Sdf (*shape)() = entry.second;
        out.push_back(
            {"icon_" + name, size, size, "Icons", "white, " + entry.first, [shape] { return icon(shape()); }});
    }
}

}  // namespace assets
