/*
 * Sends a message to a text and plays its fade, with the animator's trigger as the only link
 * between the two components. Notice fires the trigger; the animation listens for the same id,
 * restarts its timer and then sets alpha on each update until the time is up.
 */
#include "foundation/Notice.hpp"

#include <algorithm>

#include "platform/runtime/AppContext.hpp"
#include "platform/runtime/SceneObject.hpp"

namespace GenericUIParts {

int Notice::PopUpTrigger()
{
    // Looked up once, on the first call; sender and listener compare the same id.
    static const int id = platform::Animator::stringToId("PopUp");
    return id;
}

void Notice::onCreate()
{
    _animator = platform::Ref<platform::Animator>(getComponent<platform::Animator>());
}

void Notice::PopUp(const std::string& message)
{
    if (_animator) _animator->setTrigger(PopUpTrigger());
    if (_message) _message->setText(message);
}

void NoticePopUpAnimation::onCreate()
{
    if (!_visual) return;
    // Own alphas are recorded before any fading, since Apply later overwrites the colours.
    for (platform::Graphic* graphic : _visual->getComponentsInChildren<platform::Graphic>(true))
        _graphics.emplace_back(platform::Ref<platform::Graphic>(graphic), graphic->color().a);
    _visual->setActive(false);
    if (auto* animator = getComponent<platform::Animator>()) {
        _trigger = animator->onTrigger().subscribe([this](int id) {
            if (id != Notice::PopUpTrigger() || !_visual) return;
            _playing = true;
            _elapsed = 0.0;
            _visual->setActive(true);
            // Starts transparent at once, so the alpha left by an earlier run does not show before
            // the next update.
            Apply(0.0f);
        });
    }
}

void NoticePopUpAnimation::onUpdate()
{
    if (!_playing) return;
    _elapsed += context().clock().unscaledDeltaTime();
    if (_elapsed >= ShowSeconds) {
        _playing = false;
        if (_visual) _visual->setActive(false);
        return;
    }
    const double in = _elapsed / FadeSeconds;
    const double out = (ShowSeconds - _elapsed) / FadeSeconds;
    // The smaller ramp wins: 0.125 s gives 0.5, 1 s gives 4 clamped to 1, and 1.875 s gives 0.5
    // again.
    Apply(static_cast<float>(std::clamp(std::min(in, out), 0.0, 1.0)));
}

void NoticePopUpAnimation::Apply(float alpha)
{
    for (auto& [graphic, own] : _graphics) {
        if (!graphic) continue;
        platform::Color color = graphic->color();
        color.a = own * alpha;
        graphic->setColor(color);
    }
}

}  // namespace GenericUIParts
