#pragma once
// Where a UI object sits: anchors and pivot in its parent's rect (0..1, (0,0)
// the parent's top-left corner), the pivot's offset from the anchor point, the
// size beyond the anchors' span, and a scale about the pivot that also scales
// the children. A root stands in the whole canvas; an object without a
// RectTransform takes its parent's rect, so a plain grouping object changes
// nothing.

#include "platform/runtime/Component.hpp"
#include "platform/ui/Geometry.hpp"

namespace platform {

class SceneObject;

class RectTransform : public Component {
public:
    Vector2 anchorMin{0.0f, 0.0f};
    Vector2 anchorMax{0.0f, 0.0f};
    Vector2 pivot{0.0f, 0.0f};
    Vector2 anchoredPosition{0.0f, 0.0f};
    Vector2 sizeDelta{100.0f, 100.0f};
    Vector2 scale{1.0f, 1.0f};

    // On the canvas, from the parent chain.
    Rect worldRect() const;
    // The size in the parent's own (unscaled) units.
    Vector2 sizeIn(Vector2 parentSize) const;
};

// The frame an object's children are laid out in: its own unscaled size, and
// the map from its own coordinates to the canvas (a scale, then an offset).
struct RectSpace {
    Vector2 size{kCanvasWidth, kCanvasHeight};
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    float offsetX = 0.0f;
    float offsetY = 0.0f;

    // The whole canvas.
    static RectSpace canvas() { return {}; }
    // The space of a child object (its own RectTransform, or this one's when it has none).
    RectSpace child(const SceneObject& object) const;
    // The same with the child's RectTransform already found (null: none).
    RectSpace child(const RectTransform* rect) const;
    // The object's own space from its parent chain.
    static RectSpace of(const SceneObject& object);

    Rect rect() const { return {offsetX, offsetY, size.x * scaleX, size.y * scaleY}; }
    // Moves it by (dx, dy) of the parent's units scaled as this space is.
    RectSpace shifted(float dx, float dy) const { return {size, scaleX, scaleY, offsetX + dx, offsetY + dy}; }
};

// The object's RectTransform, added (a 100 x 100 at the parent's top-left) when missing.
RectTransform& rectOf(SceneObject& object);
// Top-left anchored at (x, y) in the parent, w x h.
void place(SceneObject& object, float x, float y, float w, float h);
// Centred in the parent, w x h, moved by (dx, dy).
void placeCentered(SceneObject& object, float w, float h, float dx = 0.0f, float dy = 0.0f);
// Fills the parent, inset on every side.
void stretch(SceneObject& object, float inset = 0.0f);
// The object's rect on the canvas.
Rect worldRectOf(const SceneObject& object);

}  // namespace platform
