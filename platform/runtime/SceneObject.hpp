#pragma once
// A node of a scene: a name, an active flag, a parent and ordered children, and
// components. Objects are owned by their parent (roots by their scene) through
// shared_ptr; everything else refers to them through Ref. Component searches
// follow these rules: "in children" includes the object itself, and skips
// inactive objects unless asked; a type may be an interface a component implements.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/runtime/Component.hpp"
#include "platform/runtime/SceneEntity.hpp"
#include "platform/runtime/SlotRegistry.hpp"

namespace platform {

class Scene;

class SceneObject : public SceneEntity {
    struct Private {};

public:
    SceneObject(Scene& scene, std::string name, Private);
    ~SceneObject() override;

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }

    // Throws std::logic_error once destroyed.
    Scene& scene() const;
    AppContext& context() const { return *context_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    void setActive(bool active);

    SceneObject* parent() const { return parent_; }
    // Moves the object under newParent (nullptr: a root of newParent's scene, or of
    // its own scene). Throws std::invalid_argument for a cycle or a destroyed parent.
    void setParent(SceneObject* newParent);
    SceneObject& root();

    std::size_t childCount() const { return children_.size(); }
    SceneObject& child(std::size_t index) const;  // throws std::out_of_range
    std::vector<SceneObject*> children() const;
    std::size_t siblingIndex() const;
    void setSiblingIndex(std::size_t index);
    // A descendant by a path of names ("Panel/Submit"), active or not; nullptr if none.
    SceneObject* find(std::string_view path) const;

    SceneObject& createChild(std::string name);

    template <class T, class... Args>
    T& addComponent(Args&&... args)
    {
        static_assert(std::is_base_of_v<Component, T>, "addComponent<T>: T must derive from Component");
        auto component = std::make_shared<T>(std::forward<Args>(args)...);
        T& ref = *component;
        attach(std::move(component));
        return ref;
    }

    template <class T>
    T* getComponent() const
    {
        for (const auto& c : components_)
            if (auto* hit = dynamic_cast<T*>(c.get()); hit != nullptr && c->alive()) return hit;
        return nullptr;
    }
    template <class T>
    std::vector<T*> getComponents() const
    {
        std::vector<T*> out;
        collect<T>(out, false, true, true);
        return out;
    }
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const
    {
        std::vector<T*> out;
        collect<T>(out, includeInactive, true, false);
        return out.empty() ? nullptr : out.front();
    }
    template <class T>
    std::vector<T*> getComponentsInChildren(bool includeInactive = false) const
    {
        std::vector<T*> out;
        collect<T>(out, includeInactive, false, false);
        return out;
    }
    template <class T>
    T* getComponentInParent(bool includeInactive = false) const
    {
        for (const SceneObject* o = this; o != nullptr; o = o->parent_) {
            if (!includeInactive && !o->activeInHierarchy()) continue;
            if (T* hit = o->getComponent<T>()) return hit;
        }
        return nullptr;
    }

    const std::vector<std::shared_ptr<Component>>& components() const { return components_; }

    // Destroys the object, its children and its components now: onDestroy of every
    // created component of the subtree runs first (all still reachable), then the
    // attachments go (destroy tokens cancel, owned subscriptions end).
    void destroy();

    // Things that must end with this object (see SlotRegistry).
    SlotRegistry& attachments() { return attachments_; }

private:
    friend class Scene;
    friend class SceneManager;
    friend class Component;

    void attach(std::shared_ptr<Component> component);
    void detachComponent(Component& component);
    template <class T>
    void collect(std::vector<T*>& out, bool includeInactive, bool firstOnly, bool selfOnly) const
    {
        if (!includeInactive && !activeInHierarchy()) return;
        for (const auto& c : components_) {
            if (auto* hit = dynamic_cast<T*>(c.get()); hit != nullptr && c->alive()) {
                out.push_back(hit);
                if (firstOnly) return;
            }
        }
        if (selfOnly) return;
        for (const auto& child : children_) {
            child->collect<T>(out, includeInactive, firstOnly, false);
            if (firstOnly && !out.empty()) return;
        }
    }
    void setSceneRecursive(Scene* scene);
    void markDestroying();
    void notifyDestroy();
    void finalizeDestroy();
    bool destroying_ = false;

    Scene* scene_;
    AppContext* context_;
    std::string name_;
    bool activeSelf_ = true;
    SceneObject* parent_ = nullptr;
    std::vector<std::shared_ptr<SceneObject>> children_;
    std::vector<std::shared_ptr<Component>> components_;
    SlotRegistry attachments_;
};

template <class T>
T* Component::getComponent() const
{
    return sceneObject().getComponent<T>();
}
template <class T>
T* Component::getComponentInChildren(bool includeInactive) const
{
    return sceneObject().getComponentInChildren<T>(includeInactive);
}
template <class T>
std::vector<T*> Component::getComponentsInChildren(bool includeInactive) const
{
    return sceneObject().getComponentsInChildren<T>(includeInactive);
}
template <class T>
T* Component::getComponentInParent(bool includeInactive) const
{
    return sceneObject().getComponentInParent<T>(includeInactive);
}

}  // namespace platform
