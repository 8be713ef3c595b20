#pragma once
// Points and rectangles on the reference canvas: 1080 x 1920 canvas pixels,
// origin at the top left, y growing downwards.

namespace platform {

struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;
    friend bool operator==(const Vector2&, const Vector2&) = default;
};

struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float w = 0.0f;
    float h = 0.0f;

    float right() const { return x + w; }
    float bottom() const { return y + h; }
    Vector2 center() const { return {x + w / 2, y + h / 2}; }
    // Half-open, so two rects side by side never both hold a point.
    bool contains(Vector2 p) const { return p.x >= x && p.x < x + w && p.y >= y && p.y < y + h; }
    // The common part; empty (w or h 0) when they do not meet.
    Rect intersect(const Rect& other) const;

    friend bool operator==(const Rect&, const Rect&) = default;
};

inline Rect Rect::intersect(const Rect& other) const
{
    const float left = x > other.x ? x : other.x;
    const float top = y > other.y ? y : other.y;
    const float r = right() < other.right() ? right() : other.right();
    const float b = bottom() < other.bottom() ? bottom() : other.bottom();
    return {left, top, r > left ? r - left : 0.0f, b > top ? b - top : 0.0f};
}

inline constexpr float kCanvasWidth = 1080.0f;
inline constexpr float kCanvasHeight = 1920.0f;

inline Rect canvasRect()
{
    return {0.0f, 0.0f, kCanvasWidth, kCanvasHeight};
}

}  // namespace platform
