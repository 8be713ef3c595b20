/*
 * Applies scene changes and drives component callbacks for the frame loop. Load and unload
 * requests are recorded as a pending index or a queued operation, and processOperations later
 * tears down and builds the scenes. While a batch is open, new objects wait in batchRoots_, and
 * the outermost endBatch walks them to call onCreate. Components sit in loop_ in order of
 * enrolment; the start, update, pause and quit passes go through that list and skip slots emptied
 * by withdraw. An exception from a lifecycle callback is reported to the context, so the remaining
 * components still get their turn.
 */
#include "platform/runtime/SceneManager.hpp"

#include <algorithm>
#include <stdexcept>

#include "platform/runtime/AppContext.hpp"

namespace platform {

// Shared by the queue in operations_ and the handles given to callers, so a handle can still read
// the outcome after the operation has left the queue.
struct AsyncOperation::State {
    enum class Kind { Load, Unload };
    Kind kind = Kind::Load;
    int buildIndex = -1;
    LoadSceneMode mode = LoadSceneMode::Single;
    std::weak_ptr<Scene> target;
    std::chrono::nanoseconds requestedAt{0};
    std::chrono::nanoseconds duration{0};
    float progress = 0.0f;
    bool allowActivation = true;
    bool done = false;
    bool discarded = false;
    std::vector<std::function<void()>> completed;
    const Clock* clock = nullptr;

    // A load's progress follows the clock, so it reads true at any point of a frame.
    float currentProgress() const
    {
        // An unload has no timed progress: it reads 0 until finishOperation sets it to 1.
        if (done || kind == Kind::Unload || clock == nullptr) return progress;
        const auto elapsed = clock->unscaledTimeSinceStart() - requestedAt;
        // A zero duration counts as complete at once, which also avoids dividing by zero. For
        // example, 500 ms into a 2 s load the fraction is 0.25 and the progress 0.225.
        const double fraction = duration.count() <= 0
            ? 1.0
            : std::min(1.0, static_cast<double>(elapsed.count()) / static_cast<double>(duration.count()));
        return static_cast<float>(0.9 * fraction);
    }
};

float AsyncOperation::progress() const
{
    return state_ ? state_->currentProgress() : 0.0f;
}
bool AsyncOperation::isDone() const
{
    return state_ && state_->done;
}
bool AsyncOperation::allowSceneActivation() const
{
    return state_ && state_->allowActivation;
}
void AsyncOperation::setAllowSceneActivation(bool allow)
{
    if (state_) state_->allowActivation = allow;
}
bool AsyncOperation::discarded() const
{
    return state_ && state_->discarded;
}

void AsyncOperation::onCompleted(std::function<void()> callback) const
{
    if (!state_ || !callback) return;
    // The callback list has been handed off by then and is not run again, so a late subscriber is
    // called right here.
    if (state_->done || state_->discarded) {
        callback();
        return;
    }
    state_->completed.push_back(std::move(callback));
}

SceneManager::SceneManager(AppContext& context) : context_(&context)
{
    // Held outside loaded_, so unloadAllLoaded and the active scene choice pass it by.
    persistent_ = std::make_shared<Scene>(*this, "DontDestroyOnLoad", -1, Scene::Private{});
}

SceneManager::~SceneManager()
{
    // Must run while the members still exist: destroying components calls back into withdraw and
    // guard.
    destroyEverything();
}

int SceneManager::registerScene(std::string name, SceneBuilder builder)
{
    if (hasScene(name)) throw std::invalid_argument("scene '" + name + "' is registered twice");
    registry_.push_back({std::move(name), std::move(builder), {}});
    // Entries are not removed, so an index stays valid once given out; the first scene gets 0.
    return static_cast<int>(registry_.size()) - 1;
}

bool SceneManager::hasScene(std::string_view name) const
{
    return buildIndexOf(name) >= 0;
}

int SceneManager::buildIndexOf(std::string_view name) const
{
    for (std::size_t i = 0; i < registry_.size(); ++i)
        if (registry_[i].name == name) return static_cast<int>(i);
    return -1;
}

void SceneManager::setLoadDuration(std::string_view name, std::chrono::nanoseconds duration)
{
    const int index = buildIndexOf(name);
    if (index < 0) throw std::invalid_argument("unknown scene '" + std::string(name) + "'");
    registry_[static_cast<std::size_t>(index)].loadDuration = duration;
}

const SceneManager::Entry& SceneManager::entry(int buildIndex) const
{
    if (buildIndex < 0 || static_cast<std::size_t>(buildIndex) >= registry_.size())
        throw std::invalid_argument("no scene with build index " + std::to_string(buildIndex));
    return registry_[static_cast<std::size_t>(buildIndex)];
}

void SceneManager::loadScene(std::string_view name)
{
    const int index = buildIndexOf(name);
    if (index < 0) throw std::invalid_argument("scene '" + std::string(name) + "' is not registered");
    // There is one slot for plain loads: a second call before processOperations replaces the
    // first.
    pendingPlainLoad_ = index;
}

void SceneManager::loadScene(int buildIndex)
{
    // Called for its range check, which throws here rather than later in the scene step.
    entry(buildIndex);
    pendingPlainLoad_ = buildIndex;
}

AsyncOperation SceneManager::loadSceneAsync(std::string_view name, LoadSceneMode mode)
{
    const int index = buildIndexOf(name);
    if (index < 0) throw std::invalid_argument("scene '" + std::string(name) + "' is not registered");
    auto op = std::make_shared<AsyncOperation::State>();
    op->kind = AsyncOperation::State::Kind::Load;
    op->buildIndex = index;
    op->mode = mode;
    // Start time and duration are both fixed at the request, so a later setLoadDuration affects
    // new operations but not this one.
    op->requestedAt = context_->clock().unscaledTimeSinceStart();
    op->duration = entry(index).loadDuration;
    op->clock = &context_->clock();
    operations_.push_back(op);
    return AsyncOperation(op);
}

AsyncOperation SceneManager::unloadSceneAsync(int buildIndex)
{
    for (const auto& scene : loaded_)
        if (scene->buildIndex() == buildIndex) return unloadSceneAsync(SceneRef(scene));
    throw std::invalid_argument("no loaded scene with build index " + std::to_string(buildIndex));
}

AsyncOperation SceneManager::unloadSceneAsync(const SceneRef& scene)
{
    Scene* target = scene.get();
    if (target == nullptr || target->isPersistent()) throw std::invalid_argument("scene to unload is not valid");
    auto op = std::make_shared<AsyncOperation::State>();
    op->kind = AsyncOperation::State::Kind::Unload;
    // The target is held weakly. If another load removes the scene first, the lock yields null and
    // the unload still completes, with nothing to do.
    for (const auto& s : loaded_)
        if (s.get() == target) op->target = s;
    operations_.push_back(op);
    return AsyncOperation(op);
}

SceneRef SceneManager::activeScene() const
{
    return SceneRef(active_.lock());
}

bool SceneManager::setActiveScene(const SceneRef& scene)
{
    // An invalid handle gives nullptr, which matches no entry, and the persistent scene is not in
    // this list, so both return false.
    for (const auto& s : loaded_)
        if (s.get() == scene.get()) {
            active_ = s;
            return true;
        }
    return false;
}

SceneRef SceneManager::getSceneByName(std::string_view name) const
{
    for (const auto& s : loaded_)
        if (s->name() == name) return SceneRef(s);
    return SceneRef();
}

SceneRef SceneManager::getSceneByBuildIndex(int buildIndex) const
{
    for (const auto& s : loaded_)
        if (s->buildIndex() == buildIndex) return SceneRef(s);
    return SceneRef();
}

SceneRef SceneManager::getSceneAt(std::size_t index) const
{
    if (index >= loaded_.size()) throw std::out_of_range("getSceneAt: index out of range");
    return SceneRef(loaded_[index]);
}

void SceneManager::keepAcrossLoads(SceneObject& object)
{
    if (!object.alive()) return;
    SceneObject& root = object.root();
    // Without this check a repeated call would move the root to the end of the persistent scene's
    // list.
    if (root.scene_ == persistent_.get()) return;
    auto owned = root.scene_->releaseRoot(root);
    if (owned) persistent_->adoptRoot(std::move(owned), static_cast<std::size_t>(-1));
}

void SceneManager::moveObjectToScene(SceneObject& object, const SceneRef& scene)
{
    Scene* target = scene.get();
    if (target == nullptr) throw std::invalid_argument("moveObjectToScene: the scene is not loaded");
    if (!object.alive()) throw std::invalid_argument("moveObjectToScene: the object is destroyed");
    // releaseRoot finds roots only, so a child must first become a root of its current scene.
    if (object.parent() != nullptr) object.setParent(nullptr);
    if (object.scene_ == target) return;
    auto owned = object.scene_->releaseRoot(object);
    if (owned) target->adoptRoot(std::move(owned), static_cast<std::size_t>(-1));
}

// --- component lifecycle ---

void SceneManager::enrol(Component& component)
{
    // Invariant: loop_[loopSlot_] points back to the component, and loopLive_ counts the slots
    // that are not null. The stored slot lets withdraw work without a search.
    component.loopSlot_ = loop_.size();
    loop_.push_back(&component);
    ++loopLive_;
}

void SceneManager::withdraw(Component& component)
{
    if (component.loopSlot_ == Component::kNoSlot) return;
    // The slot is emptied instead of erased, because erasing would shift the entries under a
    // running pass.
    loop_[component.loopSlot_] = nullptr;
    component.loopSlot_ = Component::kNoSlot;
    --loopLive_;
    // Compaction waits until no pass is running and more than half the slots are empty: 10 slots
    // with 4 live ones are compacted, with 5 they are not.
    if (loopPasses_ == 0 && loopLive_ * 2 < loop_.size()) compactLoop();
}

void SceneManager::compactLoop()
{
    // Moves live entries forward in place, which keeps their order, and renumbers their slots to
    // match.
    std::size_t out = 0;
    for (Component* c : loop_) {
        if (c == nullptr) continue;
        c->loopSlot_ = out;
        loop_[out++] = c;
    }
    loop_.resize(out);
}

void SceneManager::guard(const char* where, const std::function<void()>& f)
{
    try {
        f();
    } catch (...) {
        context_->reportUnhandled(where, std::current_exception());
    }
}

void SceneManager::create(Component& component)
{
    if (component.created_ || !component.alive()) return;
    // Set before the call, so an onCreate that leads back here, for instance by activating its own
    // object, does not run twice. It also stays set if onCreate throws.
    component.created_ = true;
    try {
        component.onCreate();
    } catch (...) {
        context_->reportUnhandled("onCreate", std::current_exception());
    }
}

void SceneManager::createSubtree(SceneObject& object)
{
    if (!object.alive() || !object.activeInHierarchy()) return;
    // onCreate may add or remove components, so the walk uses a copy, whose shared pointers also
    // keep the entries in memory.
    const auto components = object.components_;
    for (const auto& c : components) {
        // Checked again for each component because the previous onCreate may have destroyed or
        // deactivated the object. Components left out stay uncreated and can be picked up by a
        // later activation.
        if (!object.alive() || !object.activeInHierarchy()) return;
        create(*c);
    }
    const auto children = object.children_;
    for (const auto& child : children) {
        if (!object.alive()) return;
        // Skips a child that an earlier callback has destroyed or moved to another parent.
        if (child->parent_ == &object) createSubtree(*child);
    }
}

void SceneManager::endBatch()
{
    // An inner batch stops here: with depth 2 it drops to 1, and its objects wait for the outer
    // batch.
    if (--batchDepth_ > 0) return;
    // Taken out first, since an onCreate may open a batch of its own and fill batchRoots_ again.
    // An object listed twice does no harm, because create skips components that already had their
    // call.
    auto roots = std::move(batchRoots_);
    batchRoots_.clear();
    for (auto& root : roots)
        if (SceneObject* object = root.get()) createSubtree(*object);
}

template <class Call>
void SceneManager::forEachLive(const char* where, Call call)
{
    // Counts nested passes too, so slots keep their positions until the outermost pass ends.
    ++loopPasses_;
    // Fixed at the start: components enrolled during the pass are appended beyond it and wait for
    // the next one. With 5 slots, a newcomer in slot 5 is not visited now.
    const std::size_t end = loop_.size();
    for (std::size_t i = 0; i < end; ++i) {
        // Read by index each time, because an enrolment during the pass may reallocate the vector.
        Component* c = loop_[i];
        if (c == nullptr) continue;
        try {
            call(*c);
        } catch (...) {
            context_->reportUnhandled(where, std::current_exception());
        }
    }
    if (--loopPasses_ == 0 && loopLive_ * 2 < loop_.size()) compactLoop();
}

void SceneManager::runStarts()
{
    forEachLive("onStart", [](Component& c) {
        if (!c.created_ || c.started_ || !c.isActiveAndEnabled()) return;
        // Set first, so an onStart that throws is not tried again on the next pass.
        c.started_ = true;
        c.onStart();
    });
}

void SceneManager::runUpdates()
{
    forEachLive("onUpdate", [](Component& c) {
        // A component that has not been through runStarts is passed over, so onStart comes before
        // its first onUpdate.
        if (c.started_ && c.isActiveAndEnabled()) c.onUpdate();
    });
}

void SceneManager::runLateUpdates()
{
    forEachLive("onLateUpdate", [](Component& c) {
        if (c.started_ && c.isActiveAndEnabled()) c.onLateUpdate();
    });
}

void SceneManager::broadcastPause(bool paused)
{
    forEachLive("onPause", [paused](Component& c) {
        if (c.created_ && c.isActiveAndEnabled()) c.onPause(paused);
    });
}

void SceneManager::broadcastQuit()
{
    forEachLive("onQuit", [](Component& c) {
        // Unlike the other passes, this one also reaches components that are inactive or disabled,
        // as long as they were created and are alive.
        if (c.created_ && c.alive()) c.onQuit();
    });
}

// --- scenes ---

std::shared_ptr<Scene> SceneManager::build(int buildIndex)
{
    const Entry& e = entry(buildIndex);
    auto scene = std::make_shared<Scene>(*this, e.name, buildIndex, Scene::Private{});
    // Added before the builder runs, so lookups by name or index already find the scene. It stays
    // loaded even if the builder throws, and the objects made so far still go through endBatch.
    loaded_.push_back(scene);
    ++batchDepth_;
    guard("scene builder", [&] {
        if (e.builder) e.builder(*scene);
    });
    for (const auto& root : scene->roots_) batchRoots_.emplace_back(root.get());
    endBatch();
    return scene;
}

void SceneManager::unloadNow(const std::shared_ptr<Scene>& scene)
{
    if (!scene || !scene->isLoaded()) return;
    // Objects go while the scene still counts as loaded, so handles to it remain valid inside
    // onDestroy.
    scene->destroyAll();
    scene->loaded_ = false;
    std::erase(loaded_, scene);
    // When the active scene goes, the one loaded longest ago takes over; with none left there is
    // no active scene.
    if (active_.lock() == scene || active_.expired()) {
        active_.reset();
        if (!loaded_.empty()) active_ = loaded_.front();
    }
    context_->retire(scene);
}

void SceneManager::unloadAllLoaded()
{
    // unloadNow erases from loaded_, so the loop needs a copy.
    const auto scenes = loaded_;
    for (const auto& s : scenes) unloadNow(s);
}

void SceneManager::finishOperation(AsyncOperation::State& op)
{
    // A discarded operation runs its callbacks too, but isDone() stays false; they can ask
    // discarded() to tell the two outcomes apart.
    op.done = !op.discarded;
    if (op.done) op.progress = 1.0f;
    auto callbacks = std::move(op.completed);
    op.completed.clear();
    for (auto& callback : callbacks) guard("scene operation callback", callback);
}

bool SceneManager::stepOperation(AsyncOperation::State& op)
{
    using Kind = AsyncOperation::State::Kind;
    if (op.kind == Kind::Unload) {
        unloadNow(op.target.lock());
        finishOperation(op);
        return true;
    }
    op.progress = op.currentProgress();
    // A full fraction gives 0.9 rounded to float, which equals 0.9f, so the test passes once the
    // duration is over. A load held back by allowActivation stays queued and is tried again on a
    // later call.
    if (op.progress < 0.9f || !op.allowActivation) return false;
    if (op.mode == LoadSceneMode::Single) unloadAllLoaded();
    auto scene = build(op.buildIndex);
    // An additive load takes the active role only when no scene holds it.
    if (op.mode == LoadSceneMode::Single || active_.expired()) active_ = scene;
    finishOperation(op);
    return true;
}

void SceneManager::processOperations()
{
    if (pendingPlainLoad_ >= 0) {
        // Cleared before anything runs, so a loadScene call made from a callback below is kept for
        // the next scene step.
        const int index = std::exchange(pendingPlainLoad_, -1);
        const auto ops = operations_;
        for (const auto& op : ops)
            if (op->kind == AsyncOperation::State::Kind::Load && !op->done) {
                op->discarded = true;
                finishOperation(*op);
            }
        std::erase_if(operations_, [](const auto& op) { return op->discarded; });
        unloadAllLoaded();
        active_ = build(index);
    }
    // An operation's completion may start another (load, then unload the old scene):
    // keep going while something finishes, within reason.
    for (int round = 0; round < 32 && !operations_.empty(); ++round) {
        bool finished = false;
        // Operations queued by a callback are not in this copy; the next round picks them up.
        const auto ops = operations_;
        for (const auto& op : ops)
            if (!op->done && !op->discarded && stepOperation(*op)) finished = true;
        std::erase_if(operations_, [](const auto& op) { return op->done || op->discarded; });
        // What remains is loads still waiting for time or activation, so another round now would
        // gain nothing.
        if (!finished) break;
    }
}

void SceneManager::destroyEverything()
{
    pendingPlainLoad_ = -1;
    // Waiting callbacks are dropped without being called.
    for (const auto& op : operations_) op->completed.clear();
    operations_.clear();
    unloadAllLoaded();
    // Kept objects go last, after those of the loaded scenes. The persistent scene itself remains,
    // so a second call, such as the one from the destructor, finds it in place.
    if (persistent_) persistent_->destroyAll();
}

}  // namespace platform
