#pragma once
// Blocks input while the app is in the background and checks the app state again on
// return; the blocker goes once a check passes.
#include "platform/runtime/Component.hpp"
#include "platform/runtime/Ref.hpp"
#include "platform/runtime/SceneObject.hpp"

namespace SetUpApp {

class AppInactiveProcess : public platform::Component {
public:
    explicit AppInactiveProcess(platform::SceneObject& inputJamming) : _inputJamming(inputJamming) {}

protected:
    void onCreate() override;
    void onPause(bool paused) override;

private:
    platform::Ref<platform::SceneObject> _inputJamming;
};

}  // namespace SetUpApp
