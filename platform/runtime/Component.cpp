/*
 * Guards a component's links to its object and context. Access to the object ends with
 * destruction, while the context stays reachable because context() does not test alive().
 */
#include "platform/runtime/Component.hpp"

#include <stdexcept>

#include "platform/runtime/AppContext.hpp"

namespace platform {

Component::~Component() = default;

SceneObject& Component::sceneObject() const
{
    if (!alive() || object_ == nullptr) throw std::logic_error("component is destroyed");
    return *object_;
}

AppContext& Component::context() const
{
    if (context_ == nullptr) throw std::logic_error("component is not attached to a scene object");
    return *context_;
}

bool Component::isActiveAndEnabled() const
{
    return alive() && enabled_ && object_ != nullptr && object_->activeInHierarchy();
}

void Component::destroy()
{
    // A repeated destroy, or one on a component that was never attached, does nothing.
    if (!alive() || object_ == nullptr) return;
    object_->detachComponent(*this);
}

}  // namespace platform
