#pragma once
// The phone's loading overlay, shown while a request or a scene load runs; it
// blocks touches. The first instance registers itself, survives scene loads
// and starts hidden; a later copy destroys its own object at once.
#include "platform/runtime/Component.hpp"
#include "platform/runtime/Ref.hpp"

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
    platform::Ref<platform::SceneObject> _loadingPane;
};

// The loading overlay's ring: its dots brighten one after another, a turn a second.
class LoadingSpinner : public platform::Component {
public:
    static constexpr int Dots = 12;

protected:
    void onUpdate() override;
};

}  // namespace GenericUIParts
