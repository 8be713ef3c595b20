#pragma once
// Layout groups place the active children of their object (each gets a
// RectTransform anchored at the group's top-left): a vertical or horizontal
// run, or a grid of equal cells. layoutTree applies every group, and every
// scroll view's content position, before drawing and hit testing: the
// children's own sizes first (deepest first), then their places.

#include "platform/runtime/Component.hpp"
#include "platform/ui/Geometry.hpp"
#include "platform/ui/Graphic.hpp"

#include <string>

namespace platform {

class AppContext;
class RectTransform;
class SceneObject;
struct RectSpace;

struct Padding {
    float left = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    float bottom = 0.0f;
};

class LayoutGroup : public Component {
public:
    Padding padding;
    // Where the children sit when they do not fill the group.
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    // Sizes the children it controls from its own size (before they lay out their own).
    virtual void sizeChildren(Vector2 ownSize) = 0;
    // The size its children need (for fitting); a negative part means "keep".
    virtual Vector2 neededSize() const = 0;
    virtual void placeChildren(Vector2 ownSize) = 0;
};

// A run of children, one after another. controlChildWidth/Height makes the
// group set the children's size: across the run, the group's inner size; along
// it, an equal share. fitContent grows or shrinks the group along the run to
// hold all of them (the content of a scroll view).
class LinearLayoutGroup : public LayoutGroup {
public:
    float spacing = 0.0f;
    bool controlChildWidth = false;
    bool controlChildHeight = false;
    bool fitContent = false;

    void sizeChildren(Vector2 ownSize) override;
    Vector2 neededSize() const override;
    void placeChildren(Vector2 ownSize) override;

protected:
    explicit LinearLayoutGroup(bool vertical) : _vertical(vertical) {}

private:
    bool _vertical;
};

class VerticalLayoutGroup : public LinearLayoutGroup {
public:
    VerticalLayoutGroup() : LinearLayoutGroup(true) {}
};

class HorizontalLayoutGroup : public LinearLayoutGroup {
public:
    HorizontalLayoutGroup() : LinearLayoutGroup(false) {}
};

// Cells of cellSize, left to right then down. constraintCount fixes the number
// of columns; 0 fits as many as the width holds. fitContent sets the height
// to the rows.
class GridLayoutGroup : public LayoutGroup {
public:
    Vector2 cellSize{100.0f, 100.0f};
    Vector2 spacing{0.0f, 0.0f};
    int constraintCount = 0;
    bool fitContent = false;

    int columns(float ownWidth) const;
    void sizeChildren(Vector2 ownSize) override;
    Vector2 neededSize() const override;
    void placeChildren(Vector2 ownSize) override;

private:
    float _lastWidth = 0.0f;
};

// On a child of a layout group: the group leaves it where it is.
class LayoutElement : public Component {
public:
    bool ignoreLayout = false;
};

// On a wrapped Text: makes its height that of its lines at its width (by the
// phone's TextMetrics), so a layout group can stack what follows below it.
class TextFitter : public Component {
public:
    float lineSpacing = 1.3f;
    float minHeight = 0.0f;
};

void layoutTree(AppContext& context);

}  // namespace platform
