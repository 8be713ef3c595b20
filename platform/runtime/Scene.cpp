/*
 * Keeps a scene's ordered root objects and the weak handles that refer to a scene. A new object
 * goes to the end of its parent's children or of the root list, and that list entry owns it. Moves
 * between scenes, or between root and child, pass this ownership through releaseRoot and
 * adoptRoot. Instantiation shares the manager's batch counter, so onCreate waits until the
 * outermost batch closes.
 */
#include "platform/runtime/Scene.hpp"

#include <algorithm>
#include <stdexcept>

#include "platform/runtime/AppContext.hpp"
#include "platform/runtime/SceneManager.hpp"

namespace platform {

Scene::Scene(SceneManager& manager, std::string name, int buildIndex, Private)
    : manager_(&manager), name_(std::move(name)), buildIndex_(buildIndex)
{}

Scene::~Scene() = default;

AppContext& Scene::context() const
{
    return manager_->context();
}

SceneObject& Scene::createObject(std::string name, SceneObject* parent)
{
    if (parent != nullptr && !parent->alive()) throw std::invalid_argument("createObject under a destroyed parent");
    // The parent decides the scene, so a child can land in a scene other than the one this was
    // called on.
    Scene& home = parent != nullptr ? parent->scene() : *this;
    auto object = std::make_shared<SceneObject>(home, std::move(name), SceneObject::Private{});
    SceneObject& ref = *object;
    if (parent != nullptr) {
        object->parent_ = parent;
        parent->children_.push_back(std::move(object));
    } else {
        roots_.push_back(std::move(object));
    }
    return ref;
}

SceneObject& Scene::instantiate(const ObjectTemplate& original, SceneObject* parent)
{
    ++manager_->batchDepth_;
    SceneObject* made = nullptr;
    try {
        made = &createObject(original.name, parent);
        if (original.build) original.build(*made);
    } catch (...) {
        --manager_->batchDepth_;
        throw;
    }
    // Listed before endBatch, so an outermost call runs onCreate for the new subtree before
    // returning; a nested call leaves that to the outer batch.
    manager_->batchRoots_.emplace_back(made);
    manager_->endBatch();
    return *made;
}

std::vector<SceneObject*> Scene::rootObjects() const
{
    std::vector<SceneObject*> out;
    out.reserve(roots_.size());
    for (const auto& r : roots_) out.push_back(r.get());
    return out;
}

void Scene::adoptRoot(std::shared_ptr<SceneObject> object, std::size_t at)
{
    object->parent_ = nullptr;
    object->setSceneRecursive(this);
    // Callers pass size_t(-1) to append: with 3 roots it is clamped to 3, the end.
    at = std::min(at, roots_.size());
    roots_.insert(roots_.begin() + static_cast<std::ptrdiff_t>(at), std::move(object));
}

std::shared_ptr<SceneObject> Scene::releaseRoot(SceneObject& object)
{
    auto it = std::find_if(roots_.begin(), roots_.end(), [&](const auto& r) { return r.get() == &object; });
    if (it == roots_.end()) return nullptr;
    auto owned = std::move(*it);
    roots_.erase(it);
    return owned;
}

void Scene::destroyAll()
{
    // destroy() takes the root out of roots_, so the loop needs a copy.
    const auto roots = roots_;
    for (const auto& root : roots) root->destroy();
}

SceneRef::SceneRef(const std::shared_ptr<Scene>& scene) : scene_(scene)
{
    // Copied so that both stay readable after the scene is gone, as the message in operator*
    // needs.
    if (scene) {
        name_ = scene->name();
        buildIndex_ = scene->buildIndex();
    }
}

bool SceneRef::isValid() const
{
    auto scene = scene_.lock();
    return scene && scene->isLoaded();
}

Scene* SceneRef::get() const
{
    auto scene = scene_.lock();
    return scene && scene->isLoaded() ? scene.get() : nullptr;
}

Scene& SceneRef::operator*() const
{
    Scene* scene = get();
    if (scene == nullptr) throw std::logic_error("scene '" + name_ + "' is not loaded");
    return *scene;
}

}  // namespace platform
