// The twelve avatars: round badges with friendly animal and character faces, each on its own colour,
// seen from the front and turned to the side; and the frames of the avatar chooser's panes.

#include "tools/assets/Catalog.hpp"
#include "tools/assets/Shapes.hpp"

#include <cmath>
#include <cstdio>
#include <string>

namespace assets {

namespace {

using namespace sdf;

// A 256-pixel avatar centred in a 280-pixel frame leaves 12 pixels on each side.
constexpr int size = 256, frameSize = 280;
// The middle of the badge on both axes, half of size, so the two must change together. Coordinates
// are pixels with y growing downwards.
constexpr float c = 128.0f;
const Color ink = rgb(0x1E1E24), blush = rgb(0xFF8A9A);

// Draws into one badge. turn 0 = from the front, 1 = turned towards the viewer's right.
class Face {
public:
    // Keeps a reference to the image, which must outlive the Face. The badge circle, radius 122,
    // is the clip for everything the drawers paint.
    Face(Image& image, float turn) : _image(image), _turn(turn), _badge(circle({c, c}, 122)) {}

    float turn() const { return _turn; }

    // Facial features slide towards the turned side; the far side narrows.
    Vec at(float x, float y) const { return {c + (x - c) * (1.0f - 0.12f * _turn) + 26.0f * _turn, y}; }
    // The head itself moves less than its features.
    Vec head(float x, float y) const { return {x + 8.0f * _turn, y}; }
    // Width factor of something on the left (far) or right (near) side.
    float side(float x) const { return x < c ? 1.0f - 0.3f * _turn : 1.0f + 0.05f * _turn; }

    // Cutting each shape to the badge lets drawers run past its edge: a body centred at y 250 with
    // a half-height of 50 would otherwise reach 300. Later calls cover earlier ones, so a drawer
    // works from back to front.
    void paint(const Sdf& shape, Color colour) { fill(_image, intersect(shape, _badge), paint::solid(colour)); }
    void paint(const Sdf& shape, const Paint& colour) { fill(_image, intersect(shape, _badge), colour); }
    void soft(const Sdf& shape, Color colour, float blur)
    {
        // The badge is handed over as a separate argument, not intersected into the shape, so the
        // outline to be blurred is still the shape's own.
        fillSoft(_image, shape, paint::solid(colour), blur, _badge);
    }

    // Fills the whole badge, so it has to come before the other painting. The faint white ellipse
    // adds light near the top.
    void background(Color colour)
    {
        fill(_image, _badge, paint::vertical(0, size, lighten(colour, 0.18f), darken(colour, 0.08f)));
        soft(ellipse({c, 40}, 110, 50), rgb(0xFFFFFF, 0.12f), 30);
    }

    // Round black eye with a glint.
    void eye(float x, float y, float r)
    {
        // x is the position seen from the front; this call applies the turn. With turn 1 and r 10,
        // an eye at 94 moves to about 124 and narrows to 7, while one at 162 moves to about 184
        // and widens to 10.5.
        Vec p = at(x, y);
        float rx = r * side(x);
        paint(ellipse(p, rx, r * 1.08f), ink);
        // The glint sits up and to the left, 3 and 3.8 pixels from the centre for r 10 seen from
        // the front, and moves 2 pixels right on a full turn.
        paint(circle({p.x - rx * 0.3f + 2 * _turn, p.y - r * 0.38f}, r * 0.36f), rgb(0xFFFFFF));
    }

    // spacing is measured from the centre line, so 34 puts the eyes at 94 and 162, 68 apart.
    void eyes(float spacing, float y, float r)
    {
        eye(c - spacing, y, r);
        eye(c + spacing, y, r);
    }

    void cheeks(float spacing, float y, float r)
    {
        for (float x : {c - spacing, c + spacing})
            soft(ellipse(at(x, y), r * side(x), r * 0.7f), withAlpha(blush, 0.5f), r * 0.5f);
    }

    void smile(float y, float halfWidth, float depth = 0.0f)
    {
        // halfWidth is the arc's radius, and the centre is lifted so that the curve falls around
        // y. For y 176 and halfWidth 44 the centre is at 158.4 and the lowest point near 202. A
        // positive depth lifts it further.
        Vec p = at(c, y - halfWidth * 0.4f - depth);
        paint(arc(p, halfWidth, pi * 0.2f, pi * 0.8f, 3.2f), ink);
    }

    // Two small curls under the nose: the classic animal mouth.
    void catMouth(float y, float r)
    {
        // The centres lie r to each side, so the two half circles meet under the nose. y is their
        // top: catMouth(168, 9) spans x 110 to 146 and reaches down to 177.
        Vec p = at(c, y);
        paint(unite(arc({p.x - r, p.y}, r, 0.0f, pi, 3.0f), arc({p.x + r, p.y}, r, 0.0f, pi, 3.0f)), ink);
    }

    // Called after the drawer so that the rim lies over the features that reach the badge's edge.
    void finish()
    {
        // A white rim, as on a badge pin.
        fill(_image, outline(circle({c, c}, 120), 4.0f), paint::solid(rgb(0xFFFFFF, 0.95f)));
    }

private:
    Image& _image;
    float _turn;
    Sdf _badge;
};

// The ears come first so that the head covers their lower part; muzzle, nose and mouth then stack
// on top. side(c) takes the near-side factor because c is not less than itself, so the muzzle
// widens from 40 to 42 on a full turn.
void bear(Face& f)
{
    Color fur = rgb(0xA8703F), dark = rgb(0x7A4A26), muzzle = rgb(0xEFD3AE);
    f.background(rgb(0x4A90D9));
    for (float x : {72.0f, 184.0f}) {
        f.paint(circle(f.head(x, 70), 28 * f.side(x)), fur);
        f.paint(circle(f.head(x, 72), 15 * f.side(x)), dark);
    }
    f.paint(unite(ellipse(f.head(c, 140), 82, 76), ellipse(f.head(c, 250), 90, 50)), fur);
    f.paint(ellipse(f.at(c, 166), 40 * f.side(c), 31), muzzle);
    f.eyes(34, 126, 10);
    f.paint(ellipse(f.at(c, 152), 14, 10), ink);
    f.catMouth(168, 9);
    f.cheeks(56, 158, 14);
}

void dog(Face& f)
{
    Color fur = rgb(0xEAC58D), ear = rgb(0x8E5A34), muzzle = rgb(0xFFF4E2);
    f.background(rgb(0x26A69A));
    f.paint(unite(ellipse(f.head(c, 140), 76, 74), ellipse(f.head(c, 252), 88, 50)), fur);
    // Floppy ears hang over the sides of the head.
    f.paint(rotate(ellipse(f.head(58, 118), 24 * f.side(58), 50), f.head(58, 118), 0.35f), ear);
    // Mirrors the left ear with the opposite angle. Both are painted after the head, unlike the
    // bear's, so that they lie over it.
    f.paint(rotate(ellipse(f.head(198, 118), 24 * f.side(198), 50), f.head(198, 118), -0.35f), ear);
    // Painted before the eyes so that the right one, at 158, stays visible on it.
    f.paint(ellipse(f.at(150, 114), 20, 18), rgb(0xD9A86C));  // a patch round one eye
    f.paint(ellipse(f.at(c, 166), 38 * f.side(c), 30), muzzle);
    f.eyes(30, 120, 10);
    f.paint(ellipse(f.at(c, 150), 15, 11), ink);
    // Painted before the mouth, whose curls cross the top of the tongue between y 173 and 176.
    f.paint(ellipse(f.at(c, 184), 9, 11), rgb(0xF06B7E));  // tongue
    f.catMouth(166, 10);
}

void lion(Face& f)
{
    Color mane = rgb(0xC56A24), face = rgb(0xF4B860), muzzle = rgb(0xFCE6BF);
    f.background(rgb(0x7E57C2));
    std::vector<Sdf> tufts;
    // Twelve discs, 30 degrees apart on an ellipse around the head, give the mane its scalloped
    // edge: i = 0 lands at (212, 134) and i = 3 at (128, 214) from the front. The large disc
    // united with them below fills the middle.
    for (int i = 0; i < 12; ++i) {
        float a = i * pi / 6;
        tufts.push_back(circle(f.head(c + 84 * std::cos(a), 134 + 80 * std::sin(a)), 30));
    }
    f.paint(unite(unite(std::move(tufts)), circle(f.head(c, 134), 86)), mane);
    f.paint(ellipse(f.head(c, 250), 80, 44), mane);
    // The ears go over the mane but under the face, which hides their lower part.
    for (float x : {86.0f, 170.0f}) f.paint(circle(f.head(x, 78), 16 * f.side(x)), face);
    f.paint(ellipse(f.head(c, 140), 62, 60), face);
    f.paint(ellipse(f.at(c, 164), 34 * f.side(c), 26), muzzle);
    f.eyes(26, 128, 9);
    f.paint(polygon({f.at(114, 146), f.at(142, 146), f.at(c, 160)}), rgb(0x6B3A1E));
    f.catMouth(164, 8);
    f.cheeks(46, 156, 12);
}

void frog(Face& f)
{
    Color skin = rgb(0x5DBB63), belly = rgb(0xB8E6A0);
    f.background(rgb(0xFFCA28));
    f.paint(unite(ellipse(f.head(c, 156), 92, 70), ellipse(f.head(c, 256), 96, 50)), skin);
    for (float x : {84.0f, 172.0f}) {
        // The bulges use at, not head, so that they slide with the pupils drawn on them when the
        // face turns.
        Vec p = f.at(x, 96);
        f.paint(circle(p, 30 * f.side(x)), skin);
        f.paint(circle(p, 20 * f.side(x)), rgb(0xFFFFFF));
    }
    // Takes the untransformed x because eye applies at itself; passing the moved position would
    // shift it twice.
    f.eye(84, 98, 11);
    f.eye(172, 98, 11);
    f.paint(ellipse(f.at(c, 206), 60, 30), belly);
    f.smile(176, 44);
    f.cheeks(64, 160, 14);
}

void cat(Face& f)
{
    Color fur = rgb(0x9AA3AF), inner = rgb(0xF7B6C2), light = rgb(0xE9EDF1);
    f.background(rgb(0xEF5350));
    for (float x : {80.0f, 176.0f}) {
        // s mirrors the ear about its own centre. From the front the left ear has its base corners
        // at x 110 and 58 and its tip at 92, and the right one at 146, 198 and 164. grow then
        // enlarges the triangle.
        float s = x < c ? -1.0f : 1.0f;
        Vec b = f.head(x, 100);
        f.paint(grow(polygon({{b.x - 30 * s, b.y + 10}, {b.x + 22 * s, b.y - 6}, {b.x - 12 * s, b.y - 58}}), 6), fur);
        f.paint(grow(polygon({{b.x - 18 * s, b.y + 2}, {b.x + 8 * s, b.y - 6}, {b.x - 10 * s, b.y - 38}}), 2), inner);
    }
    // Comes after the ears, whose base corners lie behind the head.
    f.paint(unite(ellipse(f.head(c, 146), 82, 70), ellipse(f.head(c, 252), 84, 48)), fur);
    // Stripes on the brow.
    for (float x : {-14.0f, 0.0f, 14.0f}) f.paint(capsule(f.at(c + x, 84), f.at(c + x, 102), 4), darken(fur, 0.25f));
    f.paint(unite(ellipse(f.at(110, 166), 24, 18), ellipse(f.at(146, 166), 24, 18)), light);
    f.eyes(32, 134, 10);
    f.paint(polygon({f.at(118, 152), f.at(138, 152), f.at(c, 162)}), rgb(0xE57386));
    f.catMouth(164, 8);
    // Each pass draws one whisker per side. The upper rises from y 154 to 142 and the lower stays
    // at 166, so the gap widens from 12 to 24 pixels outwards.
    for (float dy : {-6.0f, 6.0f}) {
        f.paint(capsule(f.at(92, 160 + dy), f.at(54, 154 + dy * 2), 1.6f), rgb(0xFFFFFF, 0.9f));
        f.paint(capsule(f.at(164, 160 + dy), f.at(202, 154 + dy * 2), 1.6f), rgb(0xFFFFFF, 0.9f));
    }
}

void rabbit(Face& f)
{
    Color fur = rgb(0xFBF7F2), inner = rgb(0xF7B2C4);
    f.background(rgb(0xF48FB1));
    for (float x : {100.0f, 156.0f}) {
        float tilt = x < c ? -0.15f : 0.15f;
        Vec p = f.head(x, 60);
        f.paint(rotate(ellipse(p, 20 * f.side(x), 56), p, tilt), fur);
        // Sits 4 pixels lower but turns about the outer ear's centre p, so both keep the same axis
        // when tilted.
        f.paint(rotate(ellipse({p.x, p.y + 4}, 10 * f.side(x), 40), p, tilt), inner);
    }
    f.paint(unite(ellipse(f.head(c, 156), 76, 68), ellipse(f.head(c, 256), 84, 48)), fur);
    f.eyes(30, 146, 10);
    f.paint(ellipse(f.at(c, 170), 9, 7), rgb(0xF06B8A));
    // Only the x of at is used here, so its y argument of 0 has no effect. From the front the
    // teeth cover 119 to 127.5 and 128.5 to 137, leaving a one-pixel gap.
    f.paint(unite(rect(f.at(c, 0).x - 9, 182, 8.5f, 13, 2), rect(f.at(c, 0).x + 0.5f, 182, 8.5f, 13, 2)),
            rgb(0xFFFFFF));
    f.paint(outline(unite(rect(f.at(c, 0).x - 9, 182, 8.5f, 13, 2), rect(f.at(c, 0).x + 0.5f, 182, 8.5f, 13, 2)), 1.0f),
            rgb(0xC9C2BA));
    // Drawn after the teeth so that the curls, which reach y 185, overlap their top edge at 182.
    f.catMouth(176, 9);
    f.cheeks(50, 176, 14);
}

void panda(Face& f)
{
    Color white = rgb(0xFAFAFA), black = rgb(0x26262C);
    f.background(rgb(0x9CCC65));
    for (float x : {70.0f, 186.0f}) f.paint(circle(f.head(x, 72), 28 * f.side(x)), black);
    f.paint(ellipse(f.head(c, 250), 90, 50), black);
    f.paint(ellipse(f.head(c, 142), 84, 74), white);
    for (float x : {92.0f, 164.0f}) {
        float tilt = x < c ? 0.5f : -0.5f;
        Vec p = f.at(x, 136);
        f.paint(rotate(ellipse(p, 20 * f.side(x), 28), p, tilt), black);
        // Drawn by hand because eye paints a dark disc, which would hardly show on the black
        // patch. A white disc with a smaller dark pupil stands out.
        f.paint(circle({p.x, p.y - 2}, 8 * f.side(x)), rgb(0xFFFFFF));
        f.paint(circle({p.x + 1, p.y - 1}, 5 * f.side(x)), black);
    }
    f.paint(ellipse(f.at(c, 162), 13, 9), black);
    f.catMouth(174, 8);
    f.cheeks(56, 172, 13);
}

void fox(Face& f)
{
    Color fur = rgb(0xEE7A2F), white = rgb(0xFFF6EC), dark = rgb(0x5A2E14);
    f.background(rgb(0x546E7A));
    for (float x : {72.0f, 184.0f}) {
        // Mirrors the ear as in cat; the left tip falls at (86, 38) from the front.
        float s = x < c ? -1.0f : 1.0f;
        Vec b = f.head(x, 104);
        f.paint(grow(polygon({{b.x - 28 * s, b.y}, {b.x + 26 * s, b.y - 10}, {b.x - 14 * s, b.y - 66}}), 5), fur);
        f.paint(grow(polygon({{b.x - 16 * s, b.y - 8}, {b.x + 10 * s, b.y - 12}, {b.x - 10 * s, b.y - 46}}), 2), dark);
    }
    f.paint(unite(ellipse(f.head(c, 144), 84, 66), ellipse(f.head(c, 252), 84, 48)), fur);
    // White cheeks meet in a point at the chin.
    f.paint(unite({ellipse(f.at(96, 170), 40 * f.side(96), 30), ellipse(f.at(160, 170), 40 * f.side(160), 30),
                   ellipse(f.at(c, 186), 30, 22)}),
            white);
    // The chest uses head, so it moves with the body and less than the cheeks above it.
    f.paint(ellipse(f.head(c, 250), 44, 40), white);
    f.eyes(32, 134, 9);
    f.paint(ellipse(f.at(c, 168), 12, 9), ink);
    f.catMouth(178, 8);
}

void robot(Face& f)
{
    Color metal = rgb(0xDCE3E8), screen = rgb(0x22313A), glow = rgb(0x4DE1F2);
    f.background(rgb(0xFF8A3D));
    f.paint(capsule(f.head(c, 64), f.head(c, 40), 4), rgb(0x9AA6AE));
    f.paint(circle(f.head(c, 36), 11), rgb(0xEF5350));
    // One bar behind the head: it spans x 32 to 224 and the head 44 to 212, so 12 pixels show at
    // each end.
    f.paint(rect(f.head(c, 0).x - 96, 118, 192, 44, 14), rgb(0x9AA6AE));  // ear bolts
    // The gradient's ends match the box, which starts at y 64 and is 150 high.
    f.paint(rect(f.head(c, 0).x - 84, 64, 168, 150, 36), paint::vertical(64, 214, lighten(metal, 0.4f), metal));
    f.paint(rect(f.head(c, 0).x - 78, 226, 156, 60, 20), metal);
    Vec s = f.at(c, 136);
    // The screen spans both sides, so it narrows by turn itself, not by side. At turn 1 it is
    // 115.2 wide, still centred on s.x, and stays within the head's 52 to 220.
    f.paint(rect(s.x - 64 * (1 - 0.1f * f.turn()), 94, 128 * (1 - 0.1f * f.turn()), 88, 22), screen);
    for (float x : {104.0f, 152.0f}) {
        Vec p = f.at(x, 128);
        f.paint(rect(p.x - 11 * f.side(x), p.y - 13, 22 * f.side(x), 26, 8), glow);
    }
    Vec m = f.at(c, 158);
    f.paint(arc({m.x, m.y - 12}, 20, pi * 0.25f, pi * 0.75f, 3.5f), glow);
}

void slime(Face& f)
{
    Color body = rgb(0x7EDB5C);
    f.background(rgb(0xEC407A));
    Vec top = f.head(c, 40);
    // A drop: a round bottom drawn up into a soft point.
    Sdf drop = unite(ellipse(f.head(c, 176), 96, 80),
                     grow(polygon({{top.x, top.y}, {top.x - 70, 150}, {top.x + 70, 150}}), 10));
    // Body and point are one shape under one gradient, so no seam shows where they join.
    f.paint(drop, paint::vertical(40, 256, lighten(body, 0.2f), darken(body, 0.15f)));
    f.soft(ellipse(f.head(96, 110), 16, 26), rgb(0xFFFFFF, 0.55f), 8);
    f.eyes(30, 156, 12);
    f.smile(190, 22);
    f.cheeks(58, 182, 14);
}

void penguin(Face& f)
{
    Color black = rgb(0x2B3440), white = rgb(0xFFFFFF), beak = rgb(0xFFA726);
    f.background(rgb(0x4FC3F7));
    f.paint(unite(ellipse(f.head(c, 140), 84, 80), ellipse(f.head(c, 254), 94, 52)), black);
    // Three overlapping ellipses form the white face. On a full turn the far one narrows from 36
    // to 25.2 and the near one widens to 37.8.
    f.paint(unite({ellipse(f.at(102, 146), 36 * f.side(102), 44), ellipse(f.at(154, 146), 36 * f.side(154), 44),
                   ellipse(f.at(c, 176), 56, 36)}),
            white);
    f.paint(ellipse(f.head(c, 256), 60, 40), white);
    f.eyes(28, 136, 9);
    Vec b = f.at(c, 160);
    f.paint(grow(polygon({{b.x - 16, b.y - 4}, {b.x + 16, b.y - 4}, {b.x, b.y + 12}}), 3), beak);
    f.cheeks(52, 170, 12);
}

void owl(Face& f)
{
    Color feather = rgb(0x8A5A36), light = rgb(0xE8C9A0), beak = rgb(0xF5B731);
    f.background(rgb(0x90A4AE));
    for (float x : {70.0f, 186.0f}) {
        float s = x < c ? -1.0f : 1.0f;
        Vec b = f.head(x, 88);
        f.paint(grow(polygon({{b.x - 20 * s, b.y + 10}, {b.x + 26 * s, b.y}, {b.x - 8 * s, b.y - 44}}), 5), feather);
    }
    f.paint(unite(ellipse(f.head(c, 150), 86, 80), ellipse(f.head(c, 254), 92, 50)), feather);
    f.paint(ellipse(f.head(c, 240), 56, 50), light);
    for (float x : {92.0f, 164.0f}) {
        Vec p = f.at(x, 132);
        f.paint(ellipse(p, 32 * f.side(x), 32), light);
        f.paint(ellipse(p, 22 * f.side(x), 22), rgb(0xFFFFFF));
        // Passes x, not p.x, because eye does the shift itself and so lands on the same centre as
        // the two discs.
        f.eye(x, 132, 11);
    }
    Vec b = f.at(c, 160);
    f.paint(grow(polygon({{b.x - 10, b.y - 6}, {b.x + 10, b.y - 6}, {b.x, b.y + 14}}), 3), beak);
    for (float x : {-20.0f, 0.0f, 20.0f})
        f.paint(arc(f.head(c + x, 224), 8, pi * 0.15f, pi * 0.85f, 2.0f), darken(light, 0.25f));
}

using Drawer = void (*)(Face&);
// A character's index in the table below is its avatar id, so reordering entries changes which
// face a sprite name shows.
struct Character {
    const char* what;
    Drawer draw;
};

// In id order: four in the male category, four female, four other.
const Character characters[] = {
    {"bear on blue", bear},
    {"dog on teal", dog},
    {"lion on violet", lion},
    {"frog on amber", frog},
    {"cat on red", cat},
    {"rabbit on pink", rabbit},
    {"panda on green", panda},
    {"fox on slate", fox},
    {"robot on orange", robot},
    {"slime on raspberry", slime},
    {"penguin on sky blue", penguin},
    {"owl on blue-grey", owl},
};

// id indexes the table unchecked and must be below its length. The same drawer serves both views;
// turn alone makes the difference.
Image avatar(int id, float turn)
{
    Image image(size, size);
    Face face(image, turn);
    characters[id].draw(face);
    face.finish();
    return image;
}

Image paneFrame(bool selected)
{
    Image image(frameSize, frameSize);
    // The ring's radius of 130 around the frame's centre lies outside the badge's 122, so a
    // centred avatar does not cover it.
    Vec m{frameSize / 2.0f, frameSize / 2.0f};
    if (selected) {
        // The soft glow goes down first, so the sharp ring on top keeps its edge.
        fillSoft(image, outline(circle(m, 130), 6), paint::solid(rgb(0xF2A33A, 0.5f)), 8);
        fill(image, outline(circle(m, 130), 6), paint::solid(rgb(0xF2A33A)));
    } else {
        fill(image, outline(circle(m, 130), 3), paint::solid(rgb(0xFFFFFF, 0.28f)));
    }
    return image;
}

std::string idName(int id)
{
    // Two digits keep the names in id order when sorted: 7 gives avatar_07. Returning a
    // std::string copies the text out of the local buffer.
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "avatar_%02d", id);
    return buffer;
}

}  // namespace

void addAvatarSprites(std::vector<SpriteSpec>& out)
{
    const std::string s = "Avatars";
    const char* categories[] = {"male", "female", "other"};
    const int count = static_cast<int>(std::size(characters));
    // id / 4 picks the category: 0 to 3 male, 4 to 7 female, 8 to 11 other. A thirteenth character
    // would need a fourth category. The lambda copies id because it may run after the loop has
    // ended, and nothing is drawn until it is called.
    for (int id = 0; id < count; ++id)
        out.push_back({idName(id), size, size, s,
                       std::string("avatar id ") + std::to_string(id) + " (" + categories[id / 4] +
                           "), front: " + characters[id].what,
                       [id] { return avatar(id, 0.0f); }});
    // A second loop keeps the front views together ahead of the side views in the output.
    for (int id = 0; id < count; ++id)
        out.push_back({idName(id) + "_side", size, size, s, "avatar id " + std::to_string(id) + " seen from the side",
                       [id] { return avatar(id, 1.0f); }});
    out.push_back({"avatar_frame", frameSize, frameSize, s, "chooser pane frame, not selected (avatar centred inside)",
                   [] { return paneFrame(false); }});
    out.push_back({"avatar_frame_selected", frameSize, frameSize, s, "chooser pane frame of the selected avatar",
                   [] { return paneFrame(true); }});
}

}  // namespace assets
