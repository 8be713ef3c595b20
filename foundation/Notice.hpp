#pragma once
// A short pop-up message. PopUp fires the "PopUp" trigger of the animator on
// the same object; NoticePopUpAnimation plays it: the notice fades in, shows
// for a while and fades out by itself.
#include <string>

#include "platform/reactive/Subscription.hpp"
#include "platform/runtime/Component.hpp"
#include "platform/runtime/Ref.hpp"
#include "platform/ui/Animator.hpp"
#include "platform/ui/Graphic.hpp"

namespace GenericUIParts {

class Notice : public platform::Component {
public:
    // The id of the trigger name "PopUp".
    static int PopUpTrigger();

    void SetSceneData(platform::Text& message) { _message = platform::Ref<platform::Text>(message); }
    void PopUp(const std::string& message);

protected:
    // Takes the animator of its object.
    void onCreate() override;

private:
    platform::Ref<platform::Text> _message;
    platform::Ref<platform::Animator> _animator;
};

// The "PopUp" animation of a notice: on the trigger the visual object shows,
// fades in over FadeSeconds, stays, and fades out to end ShowSeconds after the
// trigger, then hides; a new trigger starts it over. It fades every graphic
// under the visual object from the colours they had when the scene was made.
class NoticePopUpAnimation : public platform::Component {
public:
    static constexpr double ShowSeconds = 2.0;
    static constexpr double FadeSeconds = 0.25;

    explicit NoticePopUpAnimation(platform::SceneObject& visual) : _visual(visual) {}

    bool Playing() const { return _playing; }

protected:
    void onCreate() override;
    void onUpdate() override;

private:
    void Apply(float alpha);

    platform::Ref<platform::SceneObject> _visual;
    std::vector<std::pair<platform::Ref<platform::Graphic>, float>> _graphics;  // with their own alpha
    platform::Subscription _trigger;
    bool _playing = false;
    double _elapsed = 0.0;
};

}  // namespace GenericUIParts
