#pragma once
// The phone's loading overlay, shown while a request or a scene load runs; it
// blocks touches. The first instance registers itself, survives scene loads
// and starts hidden; a later copy destroys its own object at once.
#include "platform/runtime/Component.hpp"
#include "platform/runtime/Ref.hpp"

#include <utility>

namespace GenericUIParts {

class LoadScreenController : public platform::Component {
public:
    // Shows or hides the current phone's overlay; nothing when there is none.
    static void SetActive(bool active);
    // The current phone's registered instance; null when none is alive.
    static LoadScreenController* Instance();

    void SetSceneData(platform::SceneObject* loadingPane)
    {
        _loadingPane = platform::Ref<platform::SceneObject>(loadingPane);
    }
    bool Showing() const;

protected:
    // Logs "Loading Pane is Blank!" without a pane.
    void onCreate() override;

private:
    friend class LoadingScope;
    void Show(bool active);

    platform::Ref<platform::SceneObject> _loadingPane;
    int _scopes = 0;  // live LoadingScopes
};

// The loading overlay for as long as this object lives: made, it shows the
// current phone's overlay; when the last live one goes, on every way out of
// its scope (a return, an error, a cancellation), the overlay hides. A load
// that replaces another keeps it shown while the old one unwinds. Moved into
// a callback it lives as long as that callback.
class LoadingScope {
public:
    LoadingScope();
    ~LoadingScope();
    LoadingScope(LoadingScope&& other) noexcept : _controller(std::exchange(other._controller, {})) {}
    LoadingScope& operator=(LoadingScope&&) = delete;
    LoadingScope(const LoadingScope&) = delete;
    LoadingScope& operator=(const LoadingScope&) = delete;

private:
    platform::Ref<LoadScreenController> _controller;
};

// The loading overlay's ring: its dots brighten one after another, a turn a second.
class LoadingSpinner : public platform::Component {
public:
    static constexpr int Dots = 12;

protected:
    void onUpdate() override;
};

}  // namespace GenericUIParts
