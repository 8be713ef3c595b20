/*
 * Finds objects by path and acts on them, refusing with a reason where the checks fail. Most
 * actions first pass reachable, which tests activity and modal layers, and then call the widget
 * directly inside act. The point-based taps instead send a press and a release through the phone's
 * PointerInput. The read-only queries skip the reachability checks, so they also work on objects
 * behind a modal layer.
 */
#include "platform/ui/UiDriver.hpp"

#include "platform/runtime/Scene.hpp"
#include "platform/runtime/SceneManager.hpp"
#include "platform/ui/Animator.hpp"
#include "platform/ui/Controls.hpp"
#include "platform/ui/DrawList.hpp"
#include "platform/ui/InputField.hpp"
#include "platform/ui/Layout.hpp"
#include "platform/ui/PointerInput.hpp"
#include "platform/ui/RectTransform.hpp"

#include <algorithm>
#include <sstream>
#include <type_traits>

namespace platform {

namespace {

std::vector<Scene*> scenesInOrder(SceneManager& scenes)
{
    std::vector<Scene*> out;
    // Empty scene slots are skipped; the persistent scene goes last, so a loaded scene wins when
    // both hold the same path.
    for (std::size_t i = 0; i < scenes.sceneCount(); ++i)
        if (Scene* scene = scenes.getSceneAt(i).get()) out.push_back(scene);
    out.push_back(&scenes.persistentScene());
    return out;
}

// A parent comes before its children and earlier siblings before later ones, so a later entry is
// drawn on top. The modal check in reachable relies on this order.
void preOrder(SceneObject& object, std::vector<SceneObject*>& out)
{
    out.push_back(&object);
    for (SceneObject* child : object.children()) preOrder(*child, out);
}

bool isHit(const SceneObject& object)
{
    for (const auto& component : object.components()) {
        if (!component->alive() || !component->enabled()) continue;
        if (auto* graphic = dynamic_cast<Graphic*>(component.get()); graphic != nullptr && graphic->raycastTarget())
            return true;
        // A control counts as hit even when it is not interactable; tap refuses that case later,
        // with its own reason.
        if (dynamic_cast<Selectable*>(component.get()) != nullptr) return true;
    }
    return false;
}

// Climbs from the object to the root and stops at the first active, enabled handler. owner
// receives the same component as a Component, so the caller can test whether it is also a control;
// it stays untouched when nothing is found.
PointerClickHandler* clickHandler(SceneObject& object, Component*& owner)
{
    for (SceneObject* o = &object; o != nullptr; o = o->parent())
        for (const auto& component : o->components())
            if (auto* handler = dynamic_cast<PointerClickHandler*>(component.get());
                handler != nullptr && component->isActiveAndEnabled()) {
                owner = component.get();
                return handler;
            }
    return nullptr;
}

}  // namespace

SceneObject* UiDriver::find(std::string_view path) const
{
    const auto slash = path.find('/');
    const std::string_view rootName = path.substr(0, slash);
    for (Scene* scene : scenesInOrder(_context->scenes()))
        for (SceneObject* root : scene->rootObjects()) {
            if (root->name() != rootName) continue;
            if (slash == std::string_view::npos) return root;
            // A miss below one root does not end the search: another root of the same name, here
            // or in a later scene, may still hold the rest of the path.
            if (SceneObject* found = root->find(path.substr(slash + 1))) return found;
        }
    return nullptr;
}

SceneObject& UiDriver::get(std::string_view path) const
{
    if (SceneObject* found = find(path)) return *found;
    throw std::invalid_argument("UiDriver: no object at \"" + std::string(path) + "\"");
}

std::vector<SceneObject*> UiDriver::drawOrder() const
{
    std::vector<SceneObject*> out;
    for (SceneObject* root : drawRoots(*_context)) preOrder(*root, out);
    return out;
}

bool UiDriver::refuse(std::string why)
{
    _refusal = std::move(why);
    return false;
}

// Looks for an active modal layer anywhere after the object in draw order. The search starts one
// past the object, so a layer's own object is not blocked by it, and neither are the layer's
// children, which come later. A layer on a descendant of the object does block it.
SceneObject* UiDriver::reachable(std::string_view path)
{
    SceneObject* object = find(path);
    if (object == nullptr) {
        refuse("no object at \"" + std::string(path) + "\"");
        return nullptr;
    }
    if (!object->activeInHierarchy()) {
        refuse("\"" + std::string(path) + "\" is not active");
        return nullptr;
    }
    const auto order = drawOrder();
    const auto at = std::find(order.begin(), order.end(), object);
    for (auto it = at + 1; it != order.end(); ++it) {
        auto* modal = (*it)->getComponent<ModalLayer>();
        if (modal != nullptr && modal->isActiveAndEnabled()) {
            refuse("\"" + std::string(path) + "\" is behind the modal layer \"" + (*it)->name() + "\"");
            return nullptr;
        }
    }
    // Clears the reason left by an earlier action; callers may still set a new one in their own
    // checks.
    _refusal.clear();
    return object;
}

template <class W>
W* UiDriver::reachableWidget(std::string_view path, std::string_view kind)
{
    SceneObject* object = reachable(path);
    if (object == nullptr) return nullptr;
    auto* widget = object->getComponent<W>();
    if (widget == nullptr || !widget->isActiveAndEnabled()) {
        refuse("no " + std::string(kind) + " at \"" + std::string(path) + "\"");
        return nullptr;
    }
    // Compiled only for widgets derived from Selectable, so other widget types need no
    // interactable().
    if constexpr (std::is_base_of_v<Selectable, W>) {
        if (!widget->interactable()) {
            refuse("\"" + std::string(path) + "\" is not interactable");
            return nullptr;
        }
    }
    return widget;
}

// Makes the phone current for the length of the action. An exception is reported and not passed
// on, and the result is still true: the user could do it, even though the game code failed.
template <class F>
bool UiDriver::act(F&& action)
{
    AppContext::Scope scope(*_context);
    try {
        action();
    } catch (...) {
        _context->reportUnhandled("UI input", std::current_exception());
    }
    return true;
}

bool UiDriver::tap(std::string_view path)
{
    SceneObject* object = reachable(path);
    if (object == nullptr) return false;
    if (!isHit(*object)) return refuse("nothing to tap at \"" + std::string(path) + "\"");
    Component* owner = nullptr;
    PointerClickHandler* handler = clickHandler(*object, owner);
    if (handler == nullptr) return refuse("nothing handles a tap at \"" + std::string(path) + "\"");
    // The test is on the handler's owner, which may be a parent. Tapping an image inside a
    // disabled button is therefore refused because of the button.
    if (auto* control = dynamic_cast<Selectable*>(owner); control != nullptr && !control->interactable())
        return refuse("\"" + std::string(path) + "\" is not interactable");
    return act([handler] { handler->onPointerClick(); });
}

bool UiDriver::tapAt(Vector2 canvas)
{
    PointerInput& input = PointerInput::of(*_context);
    // Taken before the press, since click handlers can change the tree; it serves only the refusal
    // text.
    SceneObject* hit = input.hitTest(canvas);
    input.pointerDown(canvas);
    if (input.pointerUp(canvas)) {
        _refusal.clear();
        return true;
    }
    return refuse(hit == nullptr ? "nothing to tap at that point" : "no click at \"" + pathOf(*hit) + "\"");
}

bool UiDriver::tapOnScreen(std::string_view path)
{
    SceneObject* object = find(path);
    if (object == nullptr) return refuse("no object at \"" + std::string(path) + "\"");
    // The click goes to whatever is on top at that centre, so true means that something was
    // clicked there, not necessarily the object at path.
    return tapAt(rect(path).center());
}

Rect UiDriver::rect(std::string_view path) const
{
    SceneObject& object = get(path);
    // Layout must run before the rect is read, or positions set by layout could be out of date.
    layoutTree(*_context);
    return worldRectOf(object);
}

bool UiDriver::type(std::string_view path, std::string_view utf8)
{
    auto* field = reachableWidget<InputField>(path, "input field");
    if (field == nullptr) return false;
    return act([field, utf8] { field->type(utf8); });
}

// Uses find and not reachable, so a field that is inactive or behind a modal layer can still be
// left.
bool UiDriver::endEdit(std::string_view path)
{
    SceneObject* object = find(path);
    auto* field = object != nullptr ? object->getComponent<InputField>() : nullptr;
    if (field == nullptr) return refuse("no input field at \"" + std::string(path) + "\"");
    return act([field] { field->deactivate(); });
}

bool UiDriver::setSlider(std::string_view path, float value)
{
    auto* slider = reachableWidget<Slider>(path, "slider");
    if (slider == nullptr) return false;
    return act([slider, value] { slider->setValue(value); });
}

bool UiDriver::scroll(std::string_view path, Vector2 position)
{
    auto* view = reachableWidget<ScrollView>(path, "scroll view");
    if (view == nullptr) return false;
    return act([view, position] { view->setNormalizedPosition(position); });
}

bool UiDriver::isActive(std::string_view path) const
{
    const SceneObject* object = find(path);
    return object != nullptr && object->activeInHierarchy();
}

bool UiDriver::interactable(std::string_view path) const
{
    const SceneObject* object = find(path);
    const auto* control = object != nullptr ? object->getComponent<Selectable>() : nullptr;
    return control != nullptr && control->interactable();
}

// A Text on the object takes precedence over an input field on it.
std::string UiDriver::text(std::string_view path) const
{
    const SceneObject& object = get(path);
    if (const auto* label = object.getComponent<Text>()) return label->text();
    if (const auto* field = object.getComponent<InputField>()) return field->text();
    throw std::invalid_argument("UiDriver: no text at \"" + std::string(path) + "\"");
}

// An object without an Image gives an empty Sprite, while a missing object throws through get.
Sprite UiDriver::sprite(std::string_view path) const
{
    const auto* image = get(path).getComponent<Image>();
    return image != nullptr ? image->sprite() : Sprite();
}

// Texts behind a modal layer are included; only inactive or disabled ones are left out.
std::vector<std::string> UiDriver::visibleTexts() const
{
    std::vector<std::string> out;
    for (SceneObject* object : drawOrder())
        if (const auto* label = object->getComponent<Text>(); label != nullptr && label->isActiveAndEnabled())
            out.push_back(label->text());
    return out;
}

std::string UiDriver::dump() const
{
    std::ostringstream out;
    for (SceneObject* object : drawOrder()) {
        int depth = 0;
        for (const SceneObject* p = object->parent(); p != nullptr; p = p->parent()) ++depth;
        out << std::string(static_cast<std::size_t>(depth) * 2, ' ') << object->name();
        // Marks only objects switched off themselves; children of an inactive parent carry no
        // mark, and their indent of two spaces per level shows whose they are.
        if (!object->activeSelf()) out << " (inactive)";
        if (const auto* label = object->getComponent<Text>()) out << " \"" << label->text() << '"';
        out << '\n';
    }
    return out.str();
}

}  // namespace platform
