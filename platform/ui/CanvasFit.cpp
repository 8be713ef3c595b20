/*
 * Computes the scale and centring offsets of the canvas in a window, and converts points both ways
 * with them.
 */
#include "platform/ui/CanvasFit.hpp"

#include <algorithm>

namespace platform {

Viewport fitCanvas(int windowW, int windowH)
{
    // The unit viewport keeps scale at 1, so windowToCanvas() never divides by the zero scale an
    // empty window would give.
    if (windowW <= 0 || windowH <= 0) return {};
    const float w = static_cast<float>(windowW);
    const float h = static_cast<float>(windowH);
    const float scale = std::min(w / kCanvasWidth, h / kCanvasHeight);
    return {scale, (w - kCanvasWidth * scale) / 2.0f, (h - kCanvasHeight * scale) / 2.0f};
}

Vector2 windowToCanvas(Viewport viewport, float x, float y)
{
    return {(x - viewport.offsetX) / viewport.scale, (y - viewport.offsetY) / viewport.scale};
}

Vector2 canvasToWindow(Viewport viewport, float x, float y)
{
    return {viewport.offsetX + x * viewport.scale, viewport.offsetY + y * viewport.scale};
}

}  // namespace platform
