#include "platform/task/DestroyToken.hpp"

namespace platform {

namespace {
// Cancels its source when the attachment goes, that is when its holder is destroyed.
struct DestroyCancellation {
    CancellationSource source;
    DestroyCancellation() = default;
    DestroyCancellation(const DestroyCancellation&) = delete;
    DestroyCancellation& operator=(const DestroyCancellation&) = delete;
    ~DestroyCancellation() { source.cancel(); }
};
}  // namespace

CancellationToken cancellationTokenOnDestroy(SceneObject& object)
{
    if (!object.alive()) return CancellationToken::canceled();
    return object.attachments().get<DestroyCancellation>().source.token();
}

CancellationToken cancellationTokenOnDestroy(Component& component)
{
    if (!component.alive()) return CancellationToken::canceled();
    return component.attachments().get<DestroyCancellation>().source.token();
}

}  // namespace platform
