/*
 * Maintains the object tree and the life of the components attached to it. An object is owned by
 * its entry in the parent's children_ or the scene's roots_, while parent_ and scene_ are plain
 * back pointers that must change together with that entry. Activation, attaching and reparenting
 * can make components due for onCreate, which runs at once or, while a batch is open, is left to
 * its end. Destruction marks the whole subtree, then notifies it, then finalizes it, and unlinks
 * the top object last.
 */
#include "platform/runtime/SceneObject.hpp"

#include <algorithm>
#include <stdexcept>

#include "platform/runtime/AppContext.hpp"
#include "platform/runtime/Scene.hpp"
#include "platform/runtime/SceneManager.hpp"

namespace platform {

SceneObject::SceneObject(Scene& scene, std::string name, Private)
    : scene_(&scene), context_(&scene.context()), name_(std::move(name))
{}

SceneObject::~SceneObject() = default;

Scene& SceneObject::scene() const
{
    // Teardown reads scene_ directly instead, because it still needs the manager after the object
    // is marked destroyed.
    if (!alive()) throw std::logic_error("scene object is destroyed");
    return *scene_;
}

bool SceneObject::activeInHierarchy() const
{
    for (const SceneObject* o = this; o != nullptr; o = o->parent_)
        if (!o->activeSelf_) return false;
    return alive();
}

void SceneObject::setActive(bool active)
{
    if (!alive()) return;
    activeSelf_ = active;
    // The flag is stored even below an inactive ancestor, but creation then waits until the whole
    // chain is active. Deactivating calls nothing on the components here.
    if (!active || !activeInHierarchy()) return;
    SceneManager& manager = scene_->manager();
    if (manager.building()) {
        manager.batchRoots_.emplace_back(this);
    } else {
        manager.createSubtree(*this);
    }
}

void SceneObject::setParent(SceneObject* newParent)
{
    if (!alive()) throw std::logic_error("scene object is destroyed");
    if (newParent == parent_) return;
    if (newParent != nullptr) {
        if (!newParent->alive()) throw std::invalid_argument("setParent: the new parent is destroyed");
        // Walks up from the new parent. If A holds B, A.setParent(B) visits B, then A, and throws;
        // a cycle would make root() loop forever.
        for (const SceneObject* o = newParent; o != nullptr; o = o->parent_)
            if (o == this) throw std::invalid_argument("setParent: an object cannot move under itself");
    }
    // Holds the object between leaving one list and entering the next. The argument checks come
    // earlier, so a rejected parent leaves the tree unchanged.
    std::shared_ptr<SceneObject> owned;
    if (parent_ != nullptr) {
        auto& siblings = parent_->children_;
        auto it = std::find_if(siblings.begin(), siblings.end(), [this](const auto& c) { return c.get() == this; });
        owned = std::move(*it);
        siblings.erase(it);
    } else {
        owned = scene_->releaseRoot(*this);
    }
    if (newParent != nullptr) {
        parent_ = newParent;
        newParent->children_.push_back(std::move(owned));
        // The new parent may belong to another scene, so the whole subtree is pointed to it.
        setSceneRecursive(newParent->scene_);
    } else {
        parent_ = nullptr;
        scene_->adoptRoot(std::move(owned), static_cast<std::size_t>(-1));
    }
    // Leaving an inactive parent can make components active for the first time; those already
    // created are skipped.
    if (activeInHierarchy() && !scene_->manager().building()) scene_->manager().createSubtree(*this);
}

SceneObject& SceneObject::root()
{
    SceneObject* o = this;
    while (o->parent_ != nullptr) o = o->parent_;
    return *o;
}

SceneObject& SceneObject::child(std::size_t index) const
{
    if (index >= children_.size()) throw std::out_of_range("SceneObject::child: index out of range");
    return *children_[index];
}

std::vector<SceneObject*> SceneObject::children() const
{
    std::vector<SceneObject*> out;
    out.reserve(children_.size());
    for (const auto& c : children_) out.push_back(c.get());
    return out;
}

std::size_t SceneObject::siblingIndex() const
{
    const auto& siblings = parent_ != nullptr ? parent_->children_ : scene_->roots_;
    for (std::size_t i = 0; i < siblings.size(); ++i)
        if (siblings[i].get() == this) return i;
    return 0;
}

void SceneObject::setSiblingIndex(std::size_t index)
{
    auto& siblings = parent_ != nullptr ? parent_->children_ : scene_->roots_;
    const std::size_t from = siblingIndex();
    if (from >= siblings.size()) return;
    auto owned = std::move(siblings[from]);
    siblings.erase(siblings.begin() + static_cast<std::ptrdiff_t>(from));
    // The index counts positions after removal: in A, B, C, moving A to 2 leaves B, C and inserts
    // at the end, giving B, C, A.
    index = std::min(index, siblings.size());
    siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(index), std::move(owned));
}

SceneObject* SceneObject::find(std::string_view path) const
{
    const SceneObject* at = this;
    while (!path.empty()) {
        const auto slash = path.find('/');
        // For "a/b" the part is "a" and "b" remains for the next round. The first child with a
        // matching name is taken, active or not, with no return to later ones of the same name. An
        // empty path gives this object.
        const auto part = path.substr(0, slash);
        const SceneObject* next = nullptr;
        for (const auto& c : at->children_)
            if (c->name_ == part) {
                next = c.get();
                break;
            }
        if (next == nullptr) return nullptr;
        at = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<SceneObject*>(at);
}

SceneObject& SceneObject::createChild(std::string name)
{
    return scene().createObject(std::move(name), this);
}

void SceneObject::attach(std::shared_ptr<Component> component)
{
    if (!alive()) throw std::logic_error("addComponent on a destroyed scene object");
    // Both pointers are set before enrolment and creation, so onCreate can already use them.
    component->object_ = this;
    component->context_ = context_;
    Component& ref = *component;
    components_.push_back(std::move(component));
    SceneManager& manager = scene_->manager();
    manager.enrol(ref);
    if (!manager.building() && activeInHierarchy()) manager.create(ref);
}

void SceneObject::detachComponent(Component& component)
{
    auto it =
        std::find_if(components_.begin(), components_.end(), [&](const auto& c) { return c.get() == &component; });
    if (it == components_.end()) return;
    // Keeps the component in memory through its own onDestroy and the erase below.
    std::shared_ptr<Component> keep = *it;
    SceneManager& manager = scene_->manager();
    // A component that never had onCreate gets no onDestroy. The flag is set before the call, so a
    // nested removal does not notify twice.
    if (component.created_ && !component.destroyNotified_) {
        component.destroyNotified_ = true;
        manager.guard("onDestroy", [&] { component.onDestroy(); });
    }
    // Follows onDestroy, so the component still counts as alive inside that callback.
    component.markDestroyed();
    manager.withdraw(component);
    component.attachments_.clear();
    // Searched again because onDestroy may have changed components_ and invalidated the iterator.
    it = std::find_if(components_.begin(), components_.end(), [&](const auto& c) { return c.get() == &component; });
    if (it != components_.end()) components_.erase(it);
    context_->retire(std::move(keep));
}

void SceneObject::setSceneRecursive(Scene* scene)
{
    scene_ = scene;
    for (const auto& c : children_) c->setSceneRecursive(scene);
}

void SceneObject::markDestroying()
{
    // Set on the whole subtree before any callback, so a destroy() call on one of its objects from
    // onDestroy returns at once instead of changing the tree midway.
    destroying_ = true;
    for (const auto& c : children_) c->markDestroying();
}

void SceneObject::notifyDestroy()
{
    SceneManager& manager = scene_->manager();
    // Callbacks may change the lists, so copies are walked. An object's own components are
    // notified before its children.
    const auto components = components_;
    for (const auto& c : components) {
        if (!c->created_ || c->destroyNotified_ || !c->alive()) continue;
        c->destroyNotified_ = true;
        manager.guard("onDestroy", [&] { c->onDestroy(); });
    }
    const auto children = children_;
    for (const auto& child : children) child->notifyDestroy();
}

void SceneObject::finalizeDestroy()
{
    if (!alive()) return;
    markDestroyed();
    SceneManager& manager = scene_->manager();
    // The object's components are all marked and withdrawn before any attachments_ are cleared,
    // and those are then cleared in reverse order of attaching.
    for (const auto& c : components_) {
        c->markDestroyed();
        manager.withdraw(*c);
    }
    for (auto it = components_.rbegin(); it != components_.rend(); ++it) (*it)->attachments_.clear();
    attachments_.clear();
    for (const auto& child : children_) child->finalizeDestroy();
}

void SceneObject::destroy()
{
    if (destroying_ || !alive()) return;
    // The list entry may be the last owner, so this share keeps the object in memory while it
    // unlinks itself.
    std::shared_ptr<SceneObject> self = std::static_pointer_cast<SceneObject>(shared_from_this());
    markDestroying();
    notifyDestroy();
    finalizeDestroy();
    // The top object alone is unlinked; its descendants stay in their children_ lists and remain
    // owned through it.
    if (parent_ != nullptr) {
        auto& siblings = parent_->children_;
        auto it = std::find_if(siblings.begin(), siblings.end(), [this](const auto& c) { return c.get() == this; });
        if (it != siblings.end()) siblings.erase(it);
        parent_ = nullptr;
    } else {
        scene_->releaseRoot(*this);
    }
    context_->retire(std::move(self));
}

}  // namespace platform
