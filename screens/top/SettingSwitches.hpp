#pragma once
// The title's two switches over a ToggleButton below them: bot matches and sound. Each
// click stores the setting at once.
#include "platform/runtime/Component.hpp"
#include "platform/runtime/Ref.hpp"
#include "platform/ui/Animator.hpp"

namespace Top {

class BotControlButton : public platform::Component {
protected:
    void onStart() override;

private:
    static void ChangeSettings(bool enable);
};

class SoundControlButton : public platform::Component {
protected:
    void onStart() override;

private:
    void ChangeSettings(bool active);

    platform::Ref<platform::AudioSource> _audio;
};

// "v" and the app's version.
class VersionCodeViewer : public platform::Component {
protected:
    void onCreate() override;
};

}  // namespace Top
