/*
 * Walks each active tree and writes sizes and positions into its RectTransforms. On the way down a
 * group sizes its children; on the way back up a text fitter and a fitting group correct their own
 * object's size, and only then are children placed and scroll content positioned. The group
 * methods therefore depend on their order: sizeChildren, neededSize, placeChildren. They pass
 * results on through each child's sizeDelta, and the grid also through _lastWidth.
 */
#include "platform/ui/Layout.hpp"

#include "platform/runtime/AppContext.hpp"
#include "platform/ui/DrawList.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/TextMetrics.hpp"
#include "platform/ui/UiParts.hpp"
#include "platform/ui/ValueControls.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

namespace platform {

namespace {

// The children a group manages, in child order. Sizing, measuring and placing all go through this
// list, so a hidden or ignored child takes up neither room nor a gap.
std::vector<RectTransform*> laidOut(const SceneObject& group)
{
    std::vector<RectTransform*> out;
    out.reserve(group.childCount());
    for (std::size_t i = 0; i < group.childCount(); ++i) {
        SceneObject& child = group.child(i);
        if (!child.activeSelf()) continue;
        const UiParts parts = UiParts::of(child);
        if (parts.element != nullptr && parts.element->ignoreLayout) continue;
        out.push_back(parts.rect != nullptr ? parts.rect : &rectOf(child));
    }
    return out;
}

// The top-left anchoring a group gives every child it places.
void anchorTopLeft(RectTransform& rt, Vector2 size)
{
    // Read before the anchors change, since the size may depend on them. With both anchors on one
    // point sizeDelta alone carries the size, and the later passes read it as such.
    const Vector2 own = rt.sizeIn(size);
    rt.anchorMin = rt.anchorMax = rt.pivot = {0.0f, 0.0f};
    rt.sizeDelta = own;
}

// The share of the free width that goes to the left of the content: 0, one half or 1. alignY does
// the same for the space above.
float alignX(TextAnchor anchor)
{
    switch (anchor) {
    case TextAnchor::UpperCenter:
    case TextAnchor::MiddleCenter:
    case TextAnchor::LowerCenter: return 0.5f;
    case TextAnchor::UpperRight:
    case TextAnchor::MiddleRight:
    case TextAnchor::LowerRight: return 1.0f;
    default: return 0.0f;
    }
}

float alignY(TextAnchor anchor)
{
    switch (anchor) {
    case TextAnchor::MiddleLeft:
    case TextAnchor::MiddleCenter:
    case TextAnchor::MiddleRight: return 0.5f;
    case TextAnchor::LowerLeft:
    case TextAnchor::LowerCenter:
    case TextAnchor::LowerRight: return 1.0f;
    default: return 0.0f;
    }
}

// Lays out one subtree. The parent's group has already set this object's size, and it reads that
// size again after this returns, so every correction to it must be made in here.
void visit(SceneObject& object, const RectSpace& parent)
{
    if (!object.activeSelf()) return;
    const UiParts parts = UiParts::of(object);
    RectSpace space = parent.child(parts.rect);
    LayoutGroup* group = parts.layout;
    // Must come before the descent: a wrapped text below counts its lines at the width set here.
    if (group != nullptr) group->sizeChildren(space.size);
    for (std::size_t i = 0; i < object.childCount(); ++i) visit(object.child(i), space);
    if (parts.fitter != nullptr) {
        if (const auto* text = object.getComponent<Text>()) {
            // Three lines at font size 48 and spacing 1.3 give a height of 187.2. An empty text
            // counts no lines and falls back to minHeight.
            const int lines = text->text().empty()
                ? 0
                : TextMetrics::of(object.context()).lines(text->text(), text->fontSize(), text->bold(), space.size.x);
            const float height =
                std::max(parts.fitter->minHeight,
                         static_cast<float>(lines) * static_cast<float>(text->fontSize()) * parts.fitter->lineSpacing);
            RectTransform& rt = rectOf(object);
            // Adds the difference instead of assigning the height, so whatever part of the size
            // does not come from sizeDelta stays accounted for.
            rt.sizeDelta.y += height - rt.sizeIn(parent.size).y;
            space = parent.child(&rt);
        }
    }
    if (group != nullptr) {
        const Vector2 needed = group->neededSize();
        if (needed.x >= 0.0f || needed.y >= 0.0f) {
            RectTransform& rt = rectOf(object);
            const Vector2 now = rt.sizeIn(parent.size);
            if (needed.x >= 0.0f) rt.sizeDelta.x += needed.x - now.x;
            if (needed.y >= 0.0f) rt.sizeDelta.y += needed.y - now.y;
            // The space is taken again because placeChildren aligns within the group's corrected
            // size.
            space = parent.child(&rt);
        }
        group->placeChildren(space.size);
    }
    // Comes after the children, whose visit may have changed the size of the content.
    if (ScrollView* view = parts.scroll) {
        SceneObject* viewport = view->viewport();
        view->placeContent(viewport == &object ? space : RectSpace::of(*viewport));
    }
}

}  // namespace

// In a vertical group 340 high with padding 10 above and below, spacing 10 and three children, the
// inner height is 320, the gaps take 20 and each equal share is 100.
void LinearLayoutGroup::sizeChildren(Vector2 ownSize)
{
    const auto children = laidOut(sceneObject());
    // With no children, size() - 1 would wrap around and the shares would divide by zero.
    if (children.empty()) return;
    const float innerW = ownSize.x - padding.left - padding.right;
    const float innerH = ownSize.y - padding.top - padding.bottom;
    const float gaps = spacing * static_cast<float>(children.size() - 1);
    const float shareW = (innerW - gaps) / static_cast<float>(children.size());
    const float shareH = (innerH - gaps) / static_cast<float>(children.size());
    for (RectTransform* rt : children) {
        anchorTopLeft(*rt, ownSize);
        // Padding and gaps larger than the group would make the size negative, hence the floor at
        // 0.
        if (controlChildWidth) rt->sizeDelta.x = std::max(0.0f, _vertical ? innerW : shareW);
        if (controlChildHeight) rt->sizeDelta.y = std::max(0.0f, _vertical ? shareH : innerH);
    }
}

// Valid only after sizeChildren, which turns each sizeDelta into a full size. Only the direction
// of the run is fitted; without children the result is the padding alone.
Vector2 LinearLayoutGroup::neededSize() const
{
    if (!fitContent) return {-1.0f, -1.0f};
    const auto children = laidOut(sceneObject());
    float run = 0.0f;
    for (RectTransform* rt : children) run += _vertical ? rt->sizeDelta.y : rt->sizeDelta.x;
    if (!children.empty()) run += spacing * static_cast<float>(children.size() - 1);
    if (_vertical) return {-1.0f, padding.top + run + padding.bottom};
    return {padding.left + run + padding.right, -1.0f};
}

void LinearLayoutGroup::placeChildren(Vector2 ownSize)
{
    const auto children = laidOut(sceneObject());
    const float innerW = ownSize.x - padding.left - padding.right;
    const float innerH = ownSize.y - padding.top - padding.bottom;
    float run = 0.0f;
    for (RectTransform* rt : children) run += _vertical ? rt->sizeDelta.y : rt->sizeDelta.x;
    if (!children.empty()) run += spacing * static_cast<float>(children.size() - 1);
    const float ax = alignX(childAlignment);
    const float ay = alignY(childAlignment);
    // An inner height of 300 with a run of 200, centred, starts 50 below the padding. A run longer
    // than the group gives a negative offset, so centred content sticks out equally at both ends.
    float at = _vertical ? padding.top + (innerH - run) * ay : padding.left + (innerW - run) * ax;
    for (RectTransform* rt : children) {
        const Vector2 size = rt->sizeDelta;
        if (_vertical) {
            rt->anchoredPosition = {padding.left + (innerW - size.x) * ax, at};
            at += size.y + spacing;
        } else {
            rt->anchoredPosition = {at, padding.top + (innerH - size.y) * ay};
            at += size.x + spacing;
        }
    }
}

int GridLayoutGroup::columns(float ownWidth) const
{
    if (constraintCount > 0) return constraintCount;
    const float inner = ownWidth - padding.left - padding.right;
    // The last column needs no gap after it, so one spacing is added to the width first: inner
    // width 320, cells of 100 and spacing 10 give 330 / 110 = 3 columns.
    const int fit = static_cast<int>(std::floor((inner + spacing.x) / (cellSize.x + spacing.x)));
    // At least one column, even in a group narrower than a cell, as the row count divides by this.
    return std::max(1, fit);
}

void GridLayoutGroup::sizeChildren(Vector2 ownSize)
{
    // Kept for neededSize, which is given no width but needs the column count.
    _lastWidth = ownSize.x;
    for (RectTransform* rt : laidOut(sceneObject())) {
        anchorTopLeft(*rt, ownSize);
        rt->sizeDelta = cellSize;
    }
}

Vector2 GridLayoutGroup::neededSize() const
{
    if (!fitContent) return {-1.0f, -1.0f};
    const int count = static_cast<int>(laidOut(sceneObject()).size());
    const int cols = columns(_lastWidth);
    // Rounds up: 7 children in 3 columns give 9 / 3 = 3 rows.
    const int rows = (count + cols - 1) / cols;
    const float height = rows > 0 ? static_cast<float>(rows) * (cellSize.y + spacing.y) - spacing.y : 0.0f;
    return {-1.0f, padding.top + height + padding.bottom};
}

void GridLayoutGroup::placeChildren(Vector2 ownSize)
{
    const auto children = laidOut(sceneObject());
    const int cols = columns(ownSize.x);
    const int count = static_cast<int>(children.size());
    const int rows = (count + cols - 1) / cols;
    // A grid with fewer children than columns is aligned by the columns it uses. A last row that
    // is not full still starts at the common left edge.
    const int usedCols = std::min(cols, count);
    const float blockW = static_cast<float>(usedCols) * (cellSize.x + spacing.x) - spacing.x;
    const float blockH = static_cast<float>(rows) * (cellSize.y + spacing.y) - spacing.y;
    const float innerW = ownSize.x - padding.left - padding.right;
    const float innerH = ownSize.y - padding.top - padding.bottom;
    const float left = padding.left + (innerW - blockW) * alignX(childAlignment);
    const float top = padding.top + (innerH - blockH) * alignY(childAlignment);
    for (int i = 0; i < count; ++i) {
        const float col = static_cast<float>(i % cols);
        // In 3 columns, child 5 lands in column 2 of row 1, both counted from 0.
        const float row = static_cast<float>(i / cols);
        children[static_cast<std::size_t>(i)]->anchoredPosition = {left + col * (cellSize.x + spacing.x),
                                                                   top + row * (cellSize.y + spacing.y)};
    }
}

void layoutTree(AppContext& context)
{
    for (SceneObject* root : drawRoots(context)) visit(*root, RectSpace::canvas());
}

}  // namespace platform
