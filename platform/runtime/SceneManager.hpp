#pragma once
// Scenes registered by name with a builder (the stand-in for scene data), loaded
// singly or additively. Every change is queued and applied in the scene step at the
// end of a frame, never in the middle of an update. A plain load replaces all loaded
// scenes (not the persistent one) and drops any held-back additive load, so an
// abandoned scene change cannot block later ones. The persistent scene holds
// objects kept across loads; it is never active and never unloaded.
// It also drives the components' lifecycle, in creation order.
#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/AsyncOperation.hpp"
#include "platform/runtime/Ref.hpp"
#include "platform/runtime/Scene.hpp"

namespace platform {

enum class LoadSceneMode { Single, Additive };

using SceneBuilder = std::function<void(Scene&)>;

class SceneManager {
public:
    explicit SceneManager(AppContext& context);
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;
    ~SceneManager();

    AppContext& context() const { return *context_; }

    // Returns the build index (registration order). Throws std::invalid_argument for a
    // name registered twice.
    int registerScene(std::string name, SceneBuilder builder);
    bool hasScene(std::string_view name) const;
    int buildIndexOf(std::string_view name) const;  // -1 when unknown
    // Time an asynchronous load of this scene takes to reach 0.9 (default 0).
    void setLoadDuration(std::string_view name, std::chrono::nanoseconds duration);

    // Plain load: takes effect in this frame's scene step. Unknown names throw
    // std::invalid_argument: an unknown name is a programming error.
    void loadScene(std::string_view name);
    void loadScene(int buildIndex);
    AsyncOperation loadSceneAsync(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    AsyncOperation unloadSceneAsync(int buildIndex);
    AsyncOperation unloadSceneAsync(const SceneRef& scene);

    SceneRef activeScene() const;
    bool setActiveScene(const SceneRef& scene);
    SceneRef getSceneByName(std::string_view name) const;
    SceneRef getSceneByBuildIndex(int buildIndex) const;
    std::size_t sceneCount() const { return loaded_.size(); }
    SceneRef getSceneAt(std::size_t index) const;  // throws std::out_of_range
    Scene& persistentScene() { return *persistent_; }

    // Moves the object's root into the persistent scene.
    void keepAcrossLoads(SceneObject& object);
    // Moves a root object (or the object, detached from its parent) into a scene.
    void moveObjectToScene(SceneObject& object, const SceneRef& scene);

    // Over every loaded scene, then the persistent scene.
    template <class T>
    T* findObjectOfType(bool includeInactive = false) const
    {
        for (const auto& scene : loaded_)
            if (T* hit = scene->findObjectOfType<T>(includeInactive)) return hit;
        return persistent_->findObjectOfType<T>(includeInactive);
    }
    template <class T>
    std::vector<T*> findObjectsOfType(bool includeInactive = false) const
    {
        std::vector<T*> out;
        for (const auto& scene : loaded_) {
            auto part = scene->findObjectsOfType<T>(includeInactive);
            out.insert(out.end(), part.begin(), part.end());
        }
        auto part = persistent_->findObjectsOfType<T>(includeInactive);
        out.insert(out.end(), part.begin(), part.end());
        return out;
    }

    // --- frame loop (AppContext) ---
    void runStarts();
    void runUpdates();
    void runLateUpdates();
    void processOperations();
    void broadcastPause(bool paused);
    void broadcastQuit();
    void destroyEverything();
    std::size_t liveComponents() const { return loopLive_; }

private:
    friend class Scene;
    friend class SceneObject;
    friend class Component;

    struct Entry {
        std::string name;
        SceneBuilder builder;
        std::chrono::nanoseconds loadDuration{0};
    };
    // component lifecycle
    void enrol(Component& component);
    void withdraw(Component& component);
    void create(Component& component);
    void createSubtree(SceneObject& object);
    bool building() const { return batchDepth_ > 0; }
    void endBatch();
    template <class Call>
    void forEachLive(const char* where, Call call);
    void compactLoop();
    void guard(const char* where, const std::function<void()>& f);

    const Entry& entry(int buildIndex) const;
    std::shared_ptr<Scene> build(int buildIndex);
    void unloadNow(const std::shared_ptr<Scene>& scene);
    void unloadAllLoaded();
    bool stepOperation(AsyncOperation::State& op);
    void finishOperation(AsyncOperation::State& op);

    AppContext* context_;
    std::vector<Entry> registry_;
    std::vector<std::shared_ptr<Scene>> loaded_;
    std::shared_ptr<Scene> persistent_;
    std::weak_ptr<Scene> active_;
    int pendingPlainLoad_ = -1;
    std::vector<std::shared_ptr<AsyncOperation::State>> operations_;

    std::vector<Component*> loop_;
    std::size_t loopLive_ = 0;
    int loopPasses_ = 0;
    int batchDepth_ = 0;
    std::vector<Ref<SceneObject>> batchRoots_;
};

}  // namespace platform
