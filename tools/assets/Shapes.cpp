/*
 * Shapes and paints are closures that hold copies of their inputs, so they can be nested and
 * outlive the call that built them. Combinators wrap other shapes and work on the distance alone:
 * the smaller one joins, the larger one intersects. fill() and fillSoft() visit every pixel of the
 * picture, turn the distance into a coverage, ask the paint for the colour at the pixel's centre
 * and pass both to Image::blend(). Successive fills therefore stack in call order.
 */
#include "tools/assets/Shapes.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

namespace assets {

namespace {

float length(Vec v)
{
    return std::sqrt(v.x * v.x + v.y * v.y);
}
Vec sub(Vec a, Vec b)
{
    return {a.x - b.x, a.y - b.y};
}
float dot(Vec a, Vec b)
{
    return a.x * b.x + a.y * b.y;
}

float segmentDistance(Vec p, Vec a, Vec b)
{
    Vec pa = sub(p, a), ba = sub(b, a);
    float len2 = dot(ba, ba);
    // A segment of length zero counts as a point, which avoids 0 / 0.
    float h = len2 > 0 ? std::clamp(dot(pa, ba) / len2, 0.0f, 1.0f) : 0.0f;
    return length({pa.x - ba.x * h, pa.y - ba.y * h});
}

float smoothstep(float e0, float e1, float x)
{
    float t = std::clamp((x - e0) / (e1 - e0), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

}  // namespace

namespace paint {

Paint solid(Color c)
{
    return [c](Vec) { return c; };
}

Paint linear(Vec p0, Vec p1, Color a, Color b)
{
    Vec d = sub(p1, p0);
    // The floor avoids a division by zero when both points coincide.
    float len2 = std::max(dot(d, d), 1e-6f);
    // The projection onto the axis is 0 at p0 and 1 at p1; mix() does the clamping beyond them.
    return [=](Vec p) { return mix(a, b, dot(sub(p, p0), d) / len2); };
}

Paint vertical(float y0, float y1, Color top, Color bottom)
{
    return linear({0, y0}, {0, y1}, top, bottom);
}

Paint radial(Vec centre, float radius, Color inner, Color outer)
{
    return [=](Vec p) { return mix(inner, outer, length(sub(p, centre)) / radius); };
}

}  // namespace paint

namespace sdf {

Sdf circle(Vec c, float r)
{
    return [=](Vec p) { return length(sub(p, c)) - r; };
}

Sdf ellipse(Vec c, float rx, float ry)
{
    // An estimate rather than the exact distance, though it is 0 right on the edge, where k0 is 1.
    // With radii 2 and 1, the point (4, 0) gives k0 = 2, k1 = 1 and a distance of 2. At the centre
    // both are 0, hence the early return.
    return [=](Vec p) {
        Vec q = sub(p, c);
        float k0 = length({q.x / rx, q.y / ry});
        float k1 = length({q.x / (rx * rx), q.y / (ry * ry)});
        if (k1 <= 0.0f) return -std::min(rx, ry);
        return k0 * (k0 - 1.0f) / k1;
    };
}

Sdf box(Vec c, Vec half, float radius)
{
    return [=](Vec p) {
        // Symmetry folds the four quarters into one. The distance is taken to a box smaller by
        // radius and then reduced by radius, which rounds the corners, so radius must not exceed
        // the smaller half extent.
        float qx = std::fabs(p.x - c.x) - half.x + radius;
        float qy = std::fabs(p.y - c.y) - half.y + radius;
        float outside = length({std::max(qx, 0.0f), std::max(qy, 0.0f)});
        return outside + std::min(std::max(qx, qy), 0.0f) - radius;
    };
}

Sdf rect(float x, float y, float w, float h, float radius)
{
    return box({x + w / 2, y + h / 2}, {w / 2, h / 2}, radius);
}

Sdf capsule(Vec a, Vec b, float r)
{
    return [=](Vec p) { return segmentDistance(p, a, b) - r; };
}

Sdf polyline(std::vector<Vec> points, float r)
{
    return [points = std::move(points), r](Vec p) {
        float best = 1e9f;
        for (std::size_t i = 1; i < points.size(); ++i)
            best = std::min(best, segmentDistance(p, points[i - 1], points[i]));
        return best - r;
    };
}

Sdf arc(Vec c, float radius, float a0, float a1, float r)
{
    Vec e0{c.x + radius * std::cos(a0), c.y + radius * std::sin(a0)};
    Vec e1{c.x + radius * std::cos(a1), c.y + radius * std::sin(a1)};
    // The sweep must run upwards, a1 above a0. From 1.5 pi to 2.95 pi the span is 1.45 pi; a point
    // at angle 0 gives -1.5 pi, wraps to 0.5 pi and lies within it.
    float span = a1 - a0;
    return [=](Vec p) {
        Vec q = sub(p, c);
        float angle = std::atan2(q.y, q.x) - a0;
        angle = std::fmod(angle, 2 * pi);
        if (angle < 0) angle += 2 * pi;
        if (angle <= span) return std::fabs(length(q) - radius) - r;
        // Beyond the sweep the nearer end point decides, which makes the round caps.
        return std::min(length(sub(p, e0)), length(sub(p, e1))) - r;
    };
}

Sdf polygon(std::vector<Vec> v)
{
    // Needs at least one point, and neighbours must differ, the last and first included, or dot(e,
    // e) is 0. Squared distances are compared so that one root at the end is enough.
    return [v = std::move(v)](Vec p) {
        float d = dot(sub(p, v[0]), sub(p, v[0]));
        float s = 1.0f;
        for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
            Vec e = sub(v[j], v[i]), w = sub(p, v[i]);
            float h = std::clamp(dot(w, e) / dot(e, e), 0.0f, 1.0f);
            Vec b{w.x - e.x * h, w.y - e.y * h};
            d = std::min(d, dot(b, b));
            // Flips the sign for each edge crossed by a horizontal ray from p; an odd number means
            // inside. Pairing >= with < counts a corner shared by two edges once.
            bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
            if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
        }
        return s * std::sqrt(d);
    };
}

Sdf star(Vec c, float outer, float inner)
{
    std::vector<Vec> points;
    for (int i = 0; i < 10; ++i) {
        // Starts straight up, as y grows down, and alternates outer and inner points every 36
        // degrees.
        float a = -pi / 2 + i * pi / 5;
        float r = i % 2 == 0 ? outer : inner;
        points.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
    }
    return polygon(std::move(points));
}

Sdf unite(Sdf a, Sdf b)
{
    return [a = std::move(a), b = std::move(b)](Vec p) { return std::min(a(p), b(p)); };
}

Sdf unite(std::vector<Sdf> parts)
{
    return [parts = std::move(parts)](Vec p) {
        // An empty list stays at this huge distance and paints nothing.
        float d = 1e9f;
        for (const Sdf& s : parts) d = std::min(d, s(p));
        return d;
    };
}

Sdf intersect(Sdf a, Sdf b)
{
    // Outside a corner this can be too small: 3 and 4 pixels off the two edges gives 4 instead of
    // 5. Underestimates are fine for coverage(), which then merely samples more pixels.
    return [a = std::move(a), b = std::move(b)](Vec p) { return std::max(a(p), b(p)); };
}

Sdf subtract(Sdf a, Sdf b)
{
    return [a = std::move(a), b = std::move(b)](Vec p) { return std::max(a(p), -b(p)); };
}

Sdf grow(Sdf a, float amount)
{
    return [a = std::move(a), amount](Vec p) { return a(p) - amount; };
}

Sdf outline(Sdf a, float halfWidth)
{
    // The band is centred on the edge, so half of it lies outside the shape.
    return [a = std::move(a), halfWidth](Vec p) { return std::fabs(a(p)) - halfWidth; };
}

Sdf move(Sdf a, Vec by)
{
    return [a = std::move(a), by](Vec p) { return a(sub(p, by)); };
}

Sdf rotate(Sdf a, Vec centre, float radians)
{
    // The query point is turned backwards, which turns the shape forwards: clockwise on screen for
    // positive angles.
    float c = std::cos(-radians), s = std::sin(-radians);
    return [a = std::move(a), centre, c, s](Vec p) {
        Vec q = sub(p, centre);
        return a({centre.x + q.x * c - q.y * s, centre.y + q.x * s + q.y * c});
    };
}

Sdf scaleX(Sdf a, float centreX, float factor)
{
    return [a = std::move(a), centreX, factor](Vec p) {
        // Squeezing the shape also shortens real distances, so the result is scaled down to match;
        // otherwise coverage() could skip pixels near the edge. factor must be above 0.
        return a({centreX + (p.x - centreX) / factor, p.y}) * std::min(factor, 1.0f);
    };
}

Sdf mirrorX(Sdf a, float centreX)
{
    return [a = std::move(a), centreX](Vec p) { return a({2 * centreX - p.x, p.y}); };
}

}  // namespace sdf

namespace {

// Share of the pixel at (x, y) inside shape, from samples x samples points.
float coverage(const Sdf& shape, int x, int y, int samples)
{
    float d = shape({x + 0.5f, y + 0.5f});
    // Distances are at most exact, so a pixel this far from the edge is wholly in or out.
    if (d > 1.5f) return 0.0f;
    if (d < -1.5f) return 1.0f;
    const float step = 1.0f / samples;
    int inside = 0;
    for (int j = 0; j < samples; ++j)
        for (int i = 0; i < samples; ++i)
            if (shape({x + (i + 0.5f) * step, y + (j + 0.5f) * step}) <= 0.0f) ++inside;
    // With 4 samples per side, 8 of 16 points inside give 0.5.
    return static_cast<float>(inside) / (samples * samples);
}

}  // namespace

void fill(Image& image, const Sdf& shape, const Paint& colour, int samples)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            float c = coverage(shape, x, y, samples);
            if (c > 0.0f) image.blend(x, y, colour({x + 0.5f, y + 0.5f}), c);
        }
}

void fillSoft(Image& image, const Sdf& shape, const Paint& colour, float blur, const Sdf& clip)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            Vec centre{x + 0.5f, y + 0.5f};
            float d = shape(centre);
            if (d >= blur) continue;
            // Coverage is 1 at -blur, 0.5 on the edge and 0 at blur, so the soft edge extends
            // outside the shape as well.
            float c = 1.0f - smoothstep(-blur, blur, d);
            // An empty clip tests false and means no clipping. Four samples match the default of
            // fill(), so the clipped edge agrees with a shape filled that way.
            if (clip) c *= coverage(clip, x, y, 4);
            if (c > 0.0f) image.blend(x, y, colour(centre), c);
        }
}

}  // namespace assets
