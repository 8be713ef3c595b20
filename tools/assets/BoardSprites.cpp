// The board, its frame, the discs, a disc turning over, and the move marks.

#include "tools/assets/Catalog.hpp"
#include "tools/assets/Shapes.hpp"

#include <cmath>
#include <string>

namespace assets {

namespace {

// The board is 8 cells of 120 px, so boardSize and cell must change together: the grid loop and
// the dots count in cells. shadowMargin has to stay above frameWidth, as boardShadow insets its
// shape by their difference, 40 - 12 = 28 px.
constexpr int boardSize = 960, cell = 120, frameWidth = 12, discSize = 104, shadowMargin = 40;
const Color felt = rgb(0x1F7A4A), gridLine = rgb(0x0E4A2B), wood = rgb(0x3B2A1A);
const Color blackFace = rgb(0x151515), whiteFace = rgb(0xF4F4F0);

Image board()
{
    Image image(boardSize, boardSize);
    Vec centre{boardSize / 2.0f, boardSize / 2.0f};
    // A faint lamp-lit centre keeps the felt from looking flat.
    fill(image, sdf::rect(0, 0, boardSize, boardSize),
         paint::radial(centre, boardSize * 0.75f, lighten(felt, 0.05f), darken(felt, 0.12f)), 1);
    std::vector<Sdf> lines;
    const float half = 2.0f;
    // Lines run only between cells, k = 1 to 7, each 4 px wide and centred on the boundary: k = 1
    // covers 118 to 122. The outer edge gets the 3 px border instead.
    for (int k = 1; k < 8; ++k) {
        lines.push_back(sdf::rect(k * cell - half, 0, 2 * half, boardSize));
        lines.push_back(sdf::rect(0, k * cell - half, boardSize, 2 * half));
    }
    Sdf border = sdf::subtract(sdf::rect(0, 0, boardSize, boardSize), sdf::rect(3, 3, boardSize - 6, boardSize - 6));
    lines.push_back(border);
    // The dots sit on the crossings two cells in from each side, at 240 and 720 px. Adding 0.0f
    // makes the coordinates floats, since braces refuse to narrow an int.
    for (int i : {2, 6})
        for (int j : {2, 6}) lines.push_back(sdf::circle({i * cell + 0.0f, j * cell + 0.0f}, 8.0f));
    fill(image, sdf::unite(std::move(lines)), paint::solid(gridLine));
    return image;
}

Image boardFrame()
{
    const int size = boardSize + 2 * frameWidth;
    Image image(size, size);
    Sdf outer = sdf::rect(0, 0, size, size, 20.0f);
    Sdf inner = sdf::rect(frameWidth, frameWidth, boardSize, boardSize);
    Sdf ring = sdf::subtract(outer, inner);
    fill(image, ring, paint::vertical(0, size, lighten(wood, 0.2f), darken(wood, 0.12f)));
    // Bevel: light on the outer rim, a dark line where the felt begins.
    fill(image, sdf::intersect(ring, sdf::outline(outer, 1.2f)), paint::solid(withAlpha(lighten(wood, 0.4f), 0.5f)));
    fill(image, sdf::intersect(ring, sdf::outline(inner, 1.5f)), paint::solid(withAlpha(darken(wood, 0.6f), 0.9f)));
    return image;
}

// Offsets are fractions of rx and ry, so the same shading fits a full disc and the narrowed one of
// flipFrame. With ry = 51 the highlight centres about 21 px above c.
void shadeBlack(Image& image, const Sdf& face, Vec c, float rx, float ry)
{
    fill(image, face, paint::radial({c.x, c.y + ry * 0.3f}, ry * 1.3f, blackFace, rgb(0x080808)));
    fillSoft(image, sdf::ellipse({c.x, c.y - ry * 0.42f}, rx * 0.62f, ry * 0.36f), paint::solid(rgb(0xFFFFFF, 0.16f)),
             ry * 0.22f, face);
    // Intersecting with the face keeps just the inner part of the outline, so the rim does not
    // widen the disc.
    fill(image, sdf::intersect(face, sdf::outline(face, 1.0f)), paint::solid(rgb(0x3A3A3A, 0.8f)));
}

void shadeWhite(Image& image, const Sdf& face, Vec c, float rx, float ry)
{
    fill(image, face, paint::vertical(c.y - ry, c.y + ry, rgb(0xFCFCFA), whiteFace));
    fillSoft(image, sdf::ellipse({c.x, c.y + ry * 0.55f}, rx * 0.95f, ry * 0.6f), paint::solid(rgb(0xB9BCB2, 0.55f)),
             ry * 0.3f, face);
    fill(image, sdf::intersect(face, sdf::outline(face, 1.0f)), paint::solid(rgb(0xA8ABA2, 0.9f)));
}

Image disc(bool black)
{
    Image image(discSize, discSize);
    Vec c{discSize / 2.0f, discSize / 2.0f};
    // Radius 51 in a 104 px image leaves 1 px clear on each side, so the image border does not cut
    // the edge.
    float r = discSize / 2.0f - 1.0f;
    Sdf face = sdf::circle(c, r);
    if (black) shadeBlack(image, face, c, r, r);
    else shadeWhite(image, face, c, r, r);
    return image;
}

// Frame k of n: the disc turned by k/n of half a turn about its vertical axis, seen side on.
Image flipFrame(int k, int n)
{
    Image image(discSize, discSize);
    Vec c{discSize / 2.0f, discSize / 2.0f};
    float r = discSize / 2.0f - 1.0f;
    // The angle runs from 0 to pi. The cosine narrows the face and the sine widens the rim: at k =
    // 3 of 6 the face is at its 1.5 px minimum, which keeps the ellipse from collapsing, and the
    // rim at its full 11 px.
    float angle = pi * k / n;
    float rx = std::max(std::fabs(std::cos(angle)) * r, 1.5f);
    float thickness = 11.0f * std::sin(angle);
    // The exact middle counts as white: for n = 6, k = 3 asks 6 < 6, which is false.
    bool blackFront = k * 2 < n;
    // The face towards the viewer sits on one side of the rim, the hidden face's layer on the other.
    float side = blackFront ? -1.0f : 1.0f;
    Vec front{c.x + side * thickness / 2, c.y};
    if (thickness > 0.5f) {
        // Each row is as wide as the face's chord there plus the thickness. The result is negative
        // inside and measures along x, not to the nearest edge. Rows beyond the top or bottom
        // return early, which also keeps the square root's argument positive.
        Sdf body = [c, rx, r, thickness](Vec p) {
            float dy = (p.y - c.y) / r;
            if (std::fabs(dy) >= 1.0f) return std::fabs(dy) * r - r + 0.01f;
            float halfWidth = thickness / 2 + rx * std::sqrt(1.0f - dy * dy);
            return std::fabs(p.x - c.x) - halfWidth;
        };
        // The black layer is always on the left: the black face turns away to the left.
        Sdf blackHalf = sdf::rect(0, 0, c.x, discSize);
        fill(image, sdf::intersect(body, blackHalf), paint::solid(rgb(0x2A2A2A)));
        fill(image, sdf::subtract(body, blackHalf), paint::solid(rgb(0xC8CAC2)));
    }
    // Drawn last, so it hides all of the body but the far rim. For k = 2 of 6, rx is 25.5 and the
    // thickness about 9.5: the body spans 21.7 to 82.3 and the face 21.7 to 72.7, leaving a white
    // strip on the right.
    Sdf face = sdf::ellipse(front, rx, r);
    if (blackFront) shadeBlack(image, face, front, rx, r);
    else shadeWhite(image, face, front, rx, r);
    return image;
}

// A soft shadow under the framed board, so it sits above the background.
Image boardShadow()
{
    const int size = boardSize + 2 * shadowMargin;
    Image image(size, size);
    // The frame's corner lies 28 px in, and size - 2 * inset = 984 is the frame's own size. Moved
    // 10 px down, the shape ends at 1022, which leaves 18 px for the blur.
    const float inset = shadowMargin - frameWidth;
    fillSoft(image, sdf::rect(inset, inset + 10, size - 2 * inset, size - 2 * inset, 20.0f),
             paint::solid(rgb(0x000000, 0.5f)), 18);
    return image;
}

// The contact shadow of a disc on the felt, a little below the disc.
Image discShadow()
{
    Image image(cell, cell);
    // Centre (61, 64) and radius 48 put the lower edge at 112, with 8 px of the cell left for the
    // blur.
    fillSoft(image, sdf::circle({cell / 2.0f + 1, cell / 2.0f + 4}, discSize / 2.0f - 4),
             paint::solid(rgb(0x000000, 0.4f)), 6);
    return image;
}

Image dot(int size, Color colour)
{
    Image image(size, size);
    fill(image, sdf::circle({size / 2.0f, size / 2.0f}, size / 2.0f - 0.5f), paint::solid(colour));
    return image;
}

}  // namespace

// The sizes listed here must equal those of the images drawn, because generate throws on a
// mismatch.
void addBoardSprites(std::vector<SpriteSpec>& out)
{
    const std::string s = "Board and discs";
    out.push_back({"board", boardSize, boardSize, s,
                   "felt #1F7A4A, 8 × 8 cells of 120 px, grid lines #0E4A2B, four dots; no frame", board});
    out.push_back({"board_frame", boardSize + 2 * frameWidth, boardSize + 2 * frameWidth, s,
                   "wooden frame #3B2A1A, 12 px, rounded outside, transparent inside: draw it at the board rect "
                   "grown by 12 px on every side",
                   boardFrame});
    out.push_back({"board_shadow", boardSize + 2 * shadowMargin, boardSize + 2 * shadowMargin, s,
                   "soft shadow under the framed board: draw it first, at the board rect grown by 40 px on every side",
                   boardShadow});
    out.push_back({"disc_black", discSize, discSize, s, "black disc with a soft top highlight; centred in a cell",
                   [] { return disc(true); }});
    out.push_back(
        {"disc_white", discSize, discSize, s, "white disc with a soft bottom shade", [] { return disc(false); }});
    // Six steps make seven sprites, 0 to 6. Only an even count has an edge-on frame.
    constexpr int flipSteps = 6;
    for (int k = 0; k <= flipSteps; ++k) {
        std::string purpose = k == 0 ? "disc turning over: black face (play 0→6 for black to white, 6→0 back)"
            : k == flipSteps         ? "disc turning over: white face"
            : k * 2 == flipSteps     ? "disc turning over: edge on"
                                     : "disc turning over";
        // k is captured by value, as the lambda runs after the loop has ended.
        out.push_back({"disc_flip_" + std::to_string(k), discSize, discSize, s, purpose,
                       [k] { return flipFrame(k, flipSteps); }});
    }
    out.push_back({"disc_shadow", cell, cell, s,
                   "contact shadow under a disc: draw it over the whole cell, below the disc", discShadow});
    out.push_back(
        {"mark_legal", 24, 24, s, "legal-move dot, white at 35 % alpha", [] { return dot(24, rgb(0xFFFFFF, 0.35f)); }});
    out.push_back({"mark_last", 16, 16, s, "last-move dot #E5533D", [] { return dot(16, rgb(0xE5533D)); }});
}

}  // namespace assets
