#pragma once
// On a root object: where its tree comes in the draw order. Roots draw in
// ascending sortingOrder (0 without a Canvas), ties in scene order, so a
// dialog root with a high order covers every scene below it.

#include "platform/runtime/Component.hpp"

namespace platform {

class Canvas : public Component {
public:
    explicit Canvas(int sortingOrder = 0) : _sortingOrder(sortingOrder) {}
    int sortingOrder() const { return _sortingOrder; }
    void setSortingOrder(int order) { _sortingOrder = order; }

private:
    int _sortingOrder;
};

// Inside it, only what lies within its rect is drawn or can be hit.
class RectMask : public Component {};

}  // namespace platform
