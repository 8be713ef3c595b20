#pragma once
// Shapes as signed distance functions (negative inside, in pixels) and the fills that rasterise them:
// a hard edge anti-aliased by supersampling, or a soft edge for shadows and glows.

#include "tools/assets/Image.hpp"

#include <functional>
#include <vector>

namespace assets {

struct Vec {
    float x = 0, y = 0;
};

using Sdf = std::function<float(Vec)>;
using Paint = std::function<Color(Vec)>;

constexpr float pi = 3.14159265358979f;

namespace paint {
Paint solid(Color c);
// Linear gradient from a at p0 to b at p1, clamped beyond.
Paint linear(Vec p0, Vec p1, Color a, Color b);
Paint vertical(float y0, float y1, Color top, Color bottom);
Paint radial(Vec centre, float radius, Color inner, Color outer);
}  // namespace paint

namespace sdf {
Sdf circle(Vec c, float r);
Sdf ellipse(Vec c, float rx, float ry);
// Rectangle with centre c, half extents half and corner radius.
Sdf box(Vec c, Vec half, float radius = 0.0f);
Sdf rect(float x, float y, float w, float h, float radius = 0.0f);
// A segment with round caps, r = half the stroke width.
Sdf capsule(Vec a, Vec b, float r);
// A polyline stroked with round joins and caps.
Sdf polyline(std::vector<Vec> points, float r);
// Circular arc stroke from angle a0 to a1 (radians, clockwise on screen as y grows down), round caps.
Sdf arc(Vec c, float radius, float a0, float a1, float r);
Sdf polygon(std::vector<Vec> points);
// Five-pointed star, a point upwards.
Sdf star(Vec c, float outer, float inner);

Sdf unite(Sdf a, Sdf b);
Sdf unite(std::vector<Sdf> parts);
Sdf intersect(Sdf a, Sdf b);
Sdf subtract(Sdf a, Sdf b);
Sdf grow(Sdf a, float amount);  // positive grows, negative shrinks
Sdf outline(Sdf a, float halfWidth);  // a band along the edge
Sdf move(Sdf a, Vec by);
Sdf rotate(Sdf a, Vec centre, float radians);
Sdf scaleX(Sdf a, float centreX, float factor);
Sdf mirrorX(Sdf a, float centreX);
}  // namespace sdf

// Hard-edged fill: coverage from samples x samples points per pixel.
void fill(Image& image, const Sdf& shape, const Paint& colour, int samples = 4);
// Soft-edged fill: alpha falls from 1 to 0 across [-blur, blur] of the distance.
// With a clip, only what lies inside the clip shape (hard, anti-aliased edge) is painted.
void fillSoft(Image& image, const Sdf& shape, const Paint& colour, float blur, const Sdf& clip = {});

}  // namespace assets
