#pragma once
// Drives one phone's widgets the way a user would, for tests: objects are
// found by a path of names from a root ("Dialog/Panel/Ok"), in the loaded
// scenes in order and then among the objects kept across loads. A tap lands
// only on an active object with a raycast-target graphic or a control, not
// behind an active modal layer, and goes to the nearest click handler on it
// or its parents. Every action runs with the phone current; an exception from
// game code is reported to the phone's log, as in a frame. Each action returns
// false when a user could not have done it, and lastRefusal() says why.

#include "platform/runtime/AppContext.hpp"
#include "platform/ui/Geometry.hpp"
#include "platform/ui/Graphic.hpp"
#include "platform/ui/ValueControls.hpp"

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class UiDriver {
public:
    explicit UiDriver(AppContext& context) : _context(&context) {}

    // Inactive objects included; nullptr when there is none.
    SceneObject* find(std::string_view path) const;
    // Throws std::invalid_argument naming the path.
    SceneObject& get(std::string_view path) const;
    template <class T>
    T& widget(std::string_view path) const
    {
        if (T* found = get(path).getComponent<T>()) return *found;
        throw std::invalid_argument("UiDriver: no such widget at \"" + std::string(path) + "\"");
    }

    bool tap(std::string_view path);
    // A press and release at a canvas point, through the phone's PointerInput
    // (as the window's clicks go); true when it made a click.
    bool tapAt(Vector2 canvas);
    // tapAt the centre of the object's rect, where a finger would press it.
    bool tapOnScreen(std::string_view path);
    // The object's rect on the canvas, after laying the tree out; throws like get().
    Rect rect(std::string_view path) const;
    // Types into an input field (through its limit and hook).
    bool type(std::string_view path, std::string_view utf8);
    // Leaves an input field (its end-of-edit stream fires).
    bool endEdit(std::string_view path);
    bool setSlider(std::string_view path, float value);
    bool scroll(std::string_view path, Vector2 position);

    bool isActive(std::string_view path) const;
    bool interactable(std::string_view path) const;
    // A Text's or an input field's text; throws std::invalid_argument when neither is there.
    std::string text(std::string_view path) const;
    Sprite sprite(std::string_view path) const;
    // The texts of active Text widgets, in drawing order.
    std::vector<std::string> visibleTexts() const;
    // The object tree with active flags and texts, for failure messages.
    std::string dump() const;

    const std::string& lastRefusal() const { return _refusal; }

private:
    std::vector<SceneObject*> drawOrder() const;
    bool refuse(std::string why);
    // Usable by a user: found, active, not behind a modal layer.
    SceneObject* reachable(std::string_view path);
    // The active widget W on a reachable object, and interactable when W is a
    // control; nullptr (with the refusal set) otherwise.
    template <class W>
    W* reachableWidget(std::string_view path, std::string_view kind);
    template <class F>
    bool act(F&& action);

    AppContext* _context;
    std::string _refusal;
};

}  // namespace platform
