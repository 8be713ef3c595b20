/*
 * Blocks input from each pause until a check started on resume passes; a retry or update dialog
 * leaves the blocker up.
 */
#include "screens/boot/AppInactiveProcess.hpp"

#include "platform/task/DestroyToken.hpp"
#include "screens/boot/AppStateCheck.hpp"

namespace SetUpApp {

void AppInactiveProcess::onCreate()
{
    _inputJamming->setActive(false);
}

void AppInactiveProcess::onPause(bool paused)
{
    if (paused) {
        _inputJamming->setActive(true);
        return;
    }
    // Captured by copy, so the action needs no access to this component.
    const platform::Ref<platform::SceneObject> jamming = _inputJamming;
    AppStateCheck([jamming] {
        if (jamming) jamming->setActive(false);
    }).CheckStart(platform::cancellationTokenOnDestroy(*this));
}

}  // namespace SetUpApp
