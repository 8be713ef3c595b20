#pragma once
// Plays what the phone's audio output queued this frame.
namespace platform {
class AppContext;
namespace render {
class SoundPlayer;
}
}  // namespace platform

namespace app {

void playQueuedSounds(platform::AppContext& context, platform::render::SoundPlayer& player);

}  // namespace app
