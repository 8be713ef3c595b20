/*
 * Drains the context's audio output and plays each sound taken from it at its own volume.
 */
#include "app/SoundBridge.hpp"

#include "platform/render/SoundPlayer.hpp"
#include "platform/ui/AudioOutput.hpp"

namespace app {

void playQueuedSounds(platform::AppContext& context, platform::render::SoundPlayer& player)
{
    for (const auto& sound : platform::AudioOutput::of(context).drain()) player.play(sound.clip, sound.volume);
}

}  // namespace app
