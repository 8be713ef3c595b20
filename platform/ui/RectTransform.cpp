/*
 * Resolves canvas rects from anchors, pivot, offset, size and scale. A lookup recurses up to the
 * root, starts there from the full canvas and applies one child step per object on the way back
 * down. Nothing is cached, so each call sees the fields as they stand. The placing helpers only
 * write those fields, first adding a RectTransform where none exists, and leave scale alone.
 */
#include "platform/ui/RectTransform.hpp"

#include "platform/runtime/SceneObject.hpp"

namespace platform {

Vector2 RectTransform::sizeIn(Vector2 parentSize) const
{
    return {(anchorMax.x - anchorMin.x) * parentSize.x + sizeDelta.x,
            (anchorMax.y - anchorMin.y) * parentSize.y + sizeDelta.y};
}

Rect RectTransform::worldRect() const
{
    return RectSpace::of(sceneObject()).rect();
}

RectSpace RectSpace::child(const SceneObject& object) const
{
    const RectTransform* rt = object.getComponent<RectTransform>();
    // A disabled RectTransform counts as none, so the object then covers its parent's rect
    // exactly.
    return child(rt != nullptr && rt->enabled() ? rt : nullptr);
}

RectSpace RectSpace::child(const RectTransform* rt) const
{
    if (rt == nullptr) return *this;
    const Vector2 own = rt->sizeIn(size);
    const float anchorX = rt->anchorMin.x * size.x;
    const float anchorY = rt->anchorMin.y * size.y;
    const float spanX = (rt->anchorMax.x - rt->anchorMin.x) * size.x;
    const float spanY = (rt->anchorMax.y - rt->anchorMin.y) * size.y;
    // The pivot lies at its fraction of the anchor span, then moves by the offset. Filling a 1000
    // wide parent with inset 24 gives own.x 952, pivotX 500 and left 500 - 476 = 24.
    const float pivotX = anchorX + rt->pivot.x * spanX + rt->anchoredPosition.x;
    const float pivotY = anchorY + rt->pivot.y * spanY + rt->anchoredPosition.y;
    // Own coordinates to the parent's: about the pivot, scaled.
    const float left = pivotX - rt->pivot.x * own.x * rt->scale.x;
    const float top = pivotY - rt->pivot.y * own.y * rt->scale.y;
    // left and top are in the parent's units, so they take this space's scale only; the child's
    // scale is already in them.
    return {own, scaleX * rt->scale.x, scaleY * rt->scale.y, offsetX + scaleX * left, offsetY + scaleY * top};
}

RectSpace RectSpace::of(const SceneObject& object)
{
    const SceneObject* parent = object.parent();
    return (parent != nullptr ? of(*parent) : canvas()).child(object);
}

RectTransform& rectOf(SceneObject& object)
{
    if (auto* rt = object.getComponent<RectTransform>()) return *rt;
    return object.addComponent<RectTransform>();
}

void place(SceneObject& object, float x, float y, float w, float h)
{
    RectTransform& rt = rectOf(object);
    rt.anchorMin = {0.0f, 0.0f};
    rt.anchorMax = {0.0f, 0.0f};
    rt.pivot = {0.0f, 0.0f};
    rt.anchoredPosition = {x, y};
    rt.sizeDelta = {w, h};
}

void placeCentered(SceneObject& object, float w, float h, float dx, float dy)
{
    RectTransform& rt = rectOf(object);
    rt.anchorMin = {0.5f, 0.5f};
    rt.anchorMax = {0.5f, 0.5f};
    rt.pivot = {0.5f, 0.5f};
    rt.anchoredPosition = {dx, dy};
    rt.sizeDelta = {w, h};
}

void stretch(SceneObject& object, float inset)
{
    RectTransform& rt = rectOf(object);
    rt.anchorMin = {0.0f, 0.0f};
    rt.anchorMax = {1.0f, 1.0f};
    rt.pivot = {0.5f, 0.5f};
    rt.anchoredPosition = {0.0f, 0.0f};
    // Negative because sizeIn adds it to the full span of the anchors.
    rt.sizeDelta = {-2.0f * inset, -2.0f * inset};
}

Rect worldRectOf(const SceneObject& object)
{
    return RectSpace::of(object).rect();
}

}  // namespace platform
