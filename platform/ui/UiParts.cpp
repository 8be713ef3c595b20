/*
 * Sorts the components of one scene object into typed pointers and flags. UiParts::of walks the
 * list, asks rolesOf for each component's bit mask and fills its slots from the bits. The mask
 * comes from a per-thread table, which examine fills by trial casts when a class is first met.
 */
#include "platform/ui/UiParts.hpp"

#include "platform/runtime/SceneObject.hpp"
#include "platform/ui/Animator.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Graphic.hpp"
#include "platform/ui/InputField.hpp"
#include "platform/ui/Layout.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/ValueControls.hpp"

#include <typeinfo>
#include <unordered_map>

namespace platform {

namespace {

// Bits add up, since a class also has the roles of its bases: a Toggle is both Selectable (0x20)
// and ClickHandler (0x40), so its mask contains 0x60.
std::uint32_t examine(const Component& c)
{
    std::uint32_t roles = 0;
    // The null pointer argument only tells the lambda which T to test and is never read. Casting
    // the address makes a mismatch yield nullptr, where a reference cast would throw.
    const auto is = [&c]<class T>(std::uint32_t role, T*) { return dynamic_cast<const T*>(&c) != nullptr ? role : 0u; };
    roles |= is(ui_role::Rect, static_cast<RectTransform*>(nullptr));
    roles |= is(ui_role::Graphic, static_cast<Graphic*>(nullptr));
    roles |= is(ui_role::Image, static_cast<Image*>(nullptr));
    roles |= is(ui_role::Text, static_cast<Text*>(nullptr));
    roles |= is(ui_role::Button, static_cast<Button*>(nullptr));
    roles |= is(ui_role::Selectable, static_cast<Selectable*>(nullptr));
    roles |= is(ui_role::ClickHandler, static_cast<PointerClickHandler*>(nullptr));
    roles |= is(ui_role::Field, static_cast<InputField*>(nullptr));
    roles |= is(ui_role::Layout, static_cast<LayoutGroup*>(nullptr));
    roles |= is(ui_role::Fitter, static_cast<TextFitter*>(nullptr));
    roles |= is(ui_role::Scroll, static_cast<ScrollView*>(nullptr));
    roles |= is(ui_role::Mask, static_cast<RectMask*>(nullptr));
    roles |= is(ui_role::Modal, static_cast<ModalLayer*>(nullptr));
    roles |= is(ui_role::Canvas, static_cast<Canvas*>(nullptr));
    roles |= is(ui_role::Element, static_cast<LayoutElement*>(nullptr));
    return roles;
}

}  // namespace

std::uint32_t rolesOf(const Component& component)
{
    // Keyed by the type's identity, not its name: hashing the name would cost more than the casts.
    thread_local std::unordered_map<const std::type_info*, std::uint32_t> known;
    // On a polymorphic reference typeid gives the run-time class, so a Text passed as a Component
    // is looked up as Text.
    const std::type_info* type = &typeid(component);
    if (const auto it = known.find(type); it != known.end()) return it->second;
    // A mask of 0 is stored too, so classes without a UI role are not cast again.
    return known.emplace(type, examine(component)).first->second;
}

UiParts UiParts::of(const SceneObject& object)
{
    UiParts parts;
    for (const auto& owned : object.components()) {
        Component* c = owned.get();
        // Skipped before the slots are filled, so a disabled first Button leaves the slot to the
        // next enabled one.
        if (!c->alive() || !c->enabled()) continue;
        const std::uint32_t roles = rolesOf(*c);
        if (roles == 0) continue;
        // The static_cast relies on the bit, which was set by a dynamic_cast to this same type.
        // The null test keeps the first match in component order.
        if ((roles & ui_role::Rect) && parts.rect == nullptr) parts.rect = static_cast<RectTransform*>(c);
        if ((roles & ui_role::Button) && parts.button == nullptr) parts.button = static_cast<Button*>(c);
        if ((roles & ui_role::Field) && parts.field == nullptr) parts.field = static_cast<InputField*>(c);
        if ((roles & ui_role::Layout) && parts.layout == nullptr) parts.layout = static_cast<LayoutGroup*>(c);
        if ((roles & ui_role::Fitter) && parts.fitter == nullptr) parts.fitter = static_cast<TextFitter*>(c);
        if ((roles & ui_role::Scroll) && parts.scroll == nullptr) parts.scroll = static_cast<ScrollView*>(c);
        if ((roles & ui_role::Element) && parts.element == nullptr) parts.element = static_cast<LayoutElement*>(c);
        if (roles & ui_role::Mask) parts.masked = true;
        if (roles & ui_role::Modal) parts.modal = true;
        if (roles & ui_role::Selectable) parts.hitTarget = true;
        // Asked on each pass and not cached with the roles, because it belongs to the instance and
        // not to the class.
        if ((roles & ui_role::Graphic) && static_cast<Graphic*>(c)->raycastTarget()) parts.hitTarget = true;
        parts.roles |= roles;
    }
    return parts;
}

}  // namespace platform
