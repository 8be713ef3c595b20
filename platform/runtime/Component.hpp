#pragma once
// A behaviour attached to a scene object. Subclasses override the lifecycle
// callbacks they need:
//   onCreate  - when the object is created in an active hierarchy (for a scene load
//               or an instantiate: after the whole batch is built, parents first), or
//               the first time an inactive object becomes active;
//   onStart   - once, in the first frame after creation in which it is active and
//               enabled, before its first onUpdate;
//   onUpdate / onLateUpdate - every frame while active and enabled;
//   onPause   - the app goes to the background (true) or returns (false);
//   onDestroy - when destroyed, if onCreate ran; onQuit - orderly quit.
// Components are owned through shared_ptr; after a destroy, alive() is false and
// sceneObject() throws, but the memory stays until the last coroutine of the
// component has ended, so a resumed await can unwind without touching freed memory.
#include <cstddef>
#include <string>
#include <vector>

#include "platform/runtime/SceneEntity.hpp"
#include "platform/runtime/SlotRegistry.hpp"

namespace platform {

class AppContext;
class SceneObject;
class SceneManager;

class Component : public SceneEntity {
public:
    Component() = default;
    ~Component() override;

    // The object it is attached to; throws std::logic_error once destroyed.
    SceneObject& sceneObject() const;
    // Its phone; valid for the component's whole life, destroyed or not.
    AppContext& context() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isActiveAndEnabled() const;

    // Removes this component from its object (onDestroy runs if onCreate ran).
    void destroy();

    // Things that must end with this component (its destroy token).
    SlotRegistry& attachments() { return attachments_; }

    template <class T>
    T* getComponent() const;
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> getComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* getComponentInParent(bool includeInactive = false) const;

protected:
    virtual void onCreate() {}
    virtual void onStart() {}
    virtual void onUpdate() {}
    virtual void onLateUpdate() {}
    virtual void onPause(bool /*paused*/) {}
    virtual void onDestroy() {}
    virtual void onQuit() {}

private:
    friend class SceneObject;
    friend class SceneManager;
    static constexpr std::size_t kNoSlot = static_cast<std::size_t>(-1);

    SceneObject* object_ = nullptr;
    AppContext* context_ = nullptr;
    bool enabled_ = true;
    bool created_ = false;
    bool started_ = false;
    bool destroyNotified_ = false;
    std::size_t loopSlot_ = kNoSlot;
    SlotRegistry attachments_;
};

}  // namespace platform

#include "platform/runtime/SceneObject.hpp"
