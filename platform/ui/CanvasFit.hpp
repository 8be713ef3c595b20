#pragma once
// The reference canvas fitted into a window of any size: the largest scale at
// which the whole canvas shows, centred, with bars on the two spare sides
// (letterbox on a taller window, pillarbox on a wider one).

#include "platform/ui/Geometry.hpp"

namespace platform {

struct Viewport {
    float scale = 1.0f;
    float offsetX = 0.0f;
    float offsetY = 0.0f;
    friend bool operator==(const Viewport&, const Viewport&) = default;
};

// A window of 0 or fewer pixels either way gets the unit viewport.
Viewport fitCanvas(int windowW, int windowH);
Vector2 windowToCanvas(Viewport viewport, float x, float y);
Vector2 canvasToWindow(Viewport viewport, float x, float y);

}  // namespace platform
