#pragma once
// The UI roles of one object's components, found in one pass. What role a
// component has depends only on its class, so each class is examined once
// (per thread) and later objects cost a table look-up per component instead of
// a search per role: what keeps a frame of a busy screen cheap.

#include <cstdint>

namespace platform {

class Button;
class Canvas;
class Component;
class Graphic;
class InputField;
class LayoutElement;
class LayoutGroup;
class ModalLayer;
class RectMask;
class RectTransform;
class SceneObject;
class ScrollView;
class TextFitter;

namespace ui_role {
enum : std::uint32_t {
    Rect = 1u << 0,
    Graphic = 1u << 1,
    Image = 1u << 2,
    Text = 1u << 3,
    Button = 1u << 4,
    Selectable = 1u << 5,
    ClickHandler = 1u << 6,
    Field = 1u << 7,
    Layout = 1u << 8,
    Fitter = 1u << 9,
    Scroll = 1u << 10,
    Mask = 1u << 11,
    Modal = 1u << 12,
    Canvas = 1u << 13,
    Element = 1u << 14,
};
}  // namespace ui_role

// The roles of the component's class (ui_role bits).
std::uint32_t rolesOf(const Component& component);

// The first enabled, live component of each role on the object.
struct UiParts {
    std::uint32_t roles = 0;  // of the enabled, live components
    RectTransform* rect = nullptr;
    Button* button = nullptr;
    InputField* field = nullptr;
    LayoutGroup* layout = nullptr;
    TextFitter* fitter = nullptr;
    ScrollView* scroll = nullptr;
    LayoutElement* element = nullptr;
    bool masked = false;
    bool modal = false;
    // A raycast-target graphic or a control: somewhere a tap can land.
    bool hitTarget = false;

    static UiParts of(const SceneObject& object);
};

}  // namespace platform
