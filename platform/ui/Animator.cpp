/*
 * Records animation triggers under hashed names and turns play requests into posts to the audio
 * output.
 */
#include "platform/ui/Animator.hpp"

#include "platform/ui/AudioOutput.hpp"

#include <algorithm>
#include <cstdint>

namespace platform {

int Animator::stringToId(std::string_view name)
{
    // FNV-1a: stable, and cheap enough to compute once per name.
    std::uint32_t hash = 2166136261u;
    for (unsigned char c : name) {
        hash ^= c;
        hash *= 16777619u;
    }
    return static_cast<int>(hash);
}

void Animator::setTrigger(int id)
{
    // Recorded before it is raised, so a subscriber calling count() finds this trigger included.
    _triggers.push_back(id);
    _onTrigger.onNext(id);
}

int Animator::count(std::string_view name) const
{
    return static_cast<int>(std::count(_triggers.begin(), _triggers.end(), stringToId(name)));
}

void AudioSource::play()
{
    _playing = true;
    // Muted or clipless plays are counted too; only the post is skipped.
    ++_plays;
    if (!_mute && !_clip.empty()) AudioOutput::of(context()).post({_clip, _volume});
}

}  // namespace platform
