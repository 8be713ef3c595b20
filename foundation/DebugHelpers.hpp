#pragma once
// Components for development and testing; scenes attach them and wire their
// operations to buttons. They change no game state.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/log/Log.hpp"
#include "platform/runtime/Component.hpp"
#include "platform/runtime/Ref.hpp"
#include "platform/ui/Graphic.hpp"

namespace DebugInfo {

// Once started, raises "test exception please ignore" out of a frame step in
// the next frame and then every 61 frames, for good.
class CrashTrigger : public platform::Component {
public:
    static constexpr int FramesBetween = 60;
    static constexpr const char* Message = "test exception please ignore";

    void CrashStart() { _isCrashing = true; }

protected:
    void onUpdate() override;

private:
    int _updatesBeforeException = 0;
    bool _isCrashing = false;
};

// A switch between automatic and manual play for testers; nothing reads it.
class DebugAutoPlaySelector : public platform::Component {
public:
    // The current phone's switch; false at the start.
    static bool AutoControl();

    void SetSceneData(platform::Text& text) { _text = platform::Ref<platform::Text>(text); }
    // Flips the switch and shows "Now:\nAuto" or "Now:\nManual".
    void OnClick();

private:
    platform::Ref<platform::Text> _text;
};

// Hides the objects that exist only for debugging, when its object is created.
class WhenReleaseEraser : public platform::Component {
public:
    void SetSceneData(const std::vector<platform::SceneObject*>& debugItems);

protected:
    void onCreate() override;

private:
    std::vector<platform::Ref<platform::SceneObject>> _debugItems;
};

// Shows the latest log message, its parent kept across scene loads. A message
// logged on another thread shows from the next frame.
class LogDisplay : public platform::Component {
public:
    void SetSceneData(platform::Text& message) { _message = platform::Ref<platform::Text>(message); }

protected:
    void onCreate() override;
    void onUpdate() override;
    void onDestroy() override;

private:
    struct Latest;
    void Show();

    platform::Ref<platform::Text> _message;
    std::shared_ptr<Latest> _latest;
    platform::Log::ListenerId _listener = 0;
};

}  // namespace DebugInfo

namespace Animation {

// Moves its image among its siblings, which changes what draws over what.
class MoveCircleSupport : public platform::Component {
public:
    void SetSceneData(platform::Image& moveCircle) { _moveCircle = platform::Ref<platform::Image>(moveCircle); }
    void SetSiblingIndex(int index);

private:
    platform::Ref<platform::Image> _moveCircle;
};

}  // namespace Animation
