#pragma once
// A loaded scene: its root objects in order. Objects created while a scene is being
// built (or inside instantiate) get their onCreate after the whole batch exists, so
// a builder can wire references and settings first, as scene data did.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/runtime/SceneObject.hpp"

namespace platform {

class SceneManager;

// Builds a copy of a prefab-like object under a new root object.
struct ObjectTemplate {
    std::string name;
    std::function<void(SceneObject& root)> build;
};

class Scene {
    struct Private {};

public:
    Scene(SceneManager& manager, std::string name, int buildIndex, Private);
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    const std::string& name() const { return name_; }
    // Position in the scene registry; -1 for the persistent scene.
    int buildIndex() const { return buildIndex_; }
    bool isLoaded() const { return loaded_; }
    bool isPersistent() const { return buildIndex_ < 0; }
    AppContext& context() const;
    SceneManager& manager() const { return *manager_; }

    SceneObject& createObject(std::string name, SceneObject* parent = nullptr);
    // A new object named after the template, built by it, under parent (or a root).
    SceneObject& instantiate(const ObjectTemplate& original, SceneObject* parent = nullptr);

    std::vector<SceneObject*> rootObjects() const;

    template <class T>
    T* findObjectOfType(bool includeInactive = false) const
    {
        for (const auto& root : roots_)
            if (T* hit = root->getComponentInChildren<T>(includeInactive)) return hit;
        return nullptr;
    }
    template <class T>
    std::vector<T*> findObjectsOfType(bool includeInactive = false) const
    {
        std::vector<T*> out;
        for (const auto& root : roots_) {
            auto part = root->getComponentsInChildren<T>(includeInactive);
            out.insert(out.end(), part.begin(), part.end());
        }
        return out;
    }

private:
    friend class SceneObject;
    friend class SceneManager;

    void adoptRoot(std::shared_ptr<SceneObject> object, std::size_t at);
    std::shared_ptr<SceneObject> releaseRoot(SceneObject& object);
    void destroyAll();

    SceneManager* manager_;
    std::string name_;
    int buildIndex_;
    bool loaded_ = true;
    std::vector<std::shared_ptr<SceneObject>> roots_;
};

// A weak handle to a loaded scene, a plain value: `isValid()` is
// false for a lookup that found nothing and once the scene is unloaded.
class SceneRef {
public:
    SceneRef() = default;
    explicit SceneRef(const std::shared_ptr<Scene>& scene);

    bool isValid() const;
    Scene* get() const;  // nullptr when not valid
    Scene& operator*() const;  // throws std::logic_error when not valid
    Scene* operator->() const { return &**this; }
    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }

    friend bool operator==(const SceneRef& a, const SceneRef& b) { return a.get() == b.get() && a.name_ == b.name_; }

private:
    std::weak_ptr<Scene> scene_;
    std::string name_;
    int buildIndex_ = -1;
};

}  // namespace platform
