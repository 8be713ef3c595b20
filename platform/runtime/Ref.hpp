#pragma once
// Weak handle to a scene object, a component, or an interface a component
// implements. `alive()` is false once the target is destroyed; dereferencing a gone
// target throws std::logic_error (a missing reference throws)
// instead of touching freed memory. Static slots hold these, so a slot whose object
// is gone counts as empty.
#include <memory>
#include <stdexcept>
#include <type_traits>

#include "platform/runtime/SceneEntity.hpp"

namespace platform {

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { assign(target); }
    Ref(T& target) { assign(&target); }

    bool alive() const { return entity_ != nullptr && !anchor_.expired() && entity_->alive(); }
    explicit operator bool() const { return alive(); }

    // The target, or nullptr when gone.
    T* get() const { return alive() ? target_ : nullptr; }

    T& operator*() const { return *checked(); }
    T* operator->() const { return checked(); }

    void reset() { *this = Ref(); }

    friend bool operator==(const Ref& ref, std::nullptr_t) { return !ref.alive(); }
    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }

private:
    void assign(T* target)
    {
        if (target == nullptr) return;
        SceneEntity* entity = nullptr;
        if constexpr (std::is_base_of_v<SceneEntity, T>) {
            entity = const_cast<SceneEntity*>(static_cast<const SceneEntity*>(target));
        } else {
            static_assert(std::is_polymorphic_v<T>, "Ref<T> needs a scene entity or a polymorphic interface");
            entity = dynamic_cast<SceneEntity*>(const_cast<std::remove_const_t<T>*>(target));
        }
        if (entity == nullptr) return;
        anchor_ = entity->weak_from_this();
        if (anchor_.expired()) return;
        entity_ = entity;
        target_ = target;
    }

    T* checked() const
    {
        if (!alive()) throw std::logic_error("reference to a destroyed scene object");
        return target_;
    }

    std::weak_ptr<SceneEntity> anchor_;
    SceneEntity* entity_ = nullptr;
    T* target_ = nullptr;
};

}  // namespace platform
