#pragma once
// A token that is cancelled when a scene object (or one component) is destroyed:
// the token "tied to the object's life" that game flows pass to their awaits. Asked
// of something already destroyed, it is already cancelled.
#include "platform/runtime/Component.hpp"
#include "platform/task/CancellationToken.hpp"

namespace platform {

CancellationToken cancellationTokenOnDestroy(SceneObject& object);
// Cancelled when the component is destroyed, alone or with its object.
CancellationToken cancellationTokenOnDestroy(Component& component);

}  // namespace platform
