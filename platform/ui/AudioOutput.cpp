#include "platform/ui/AudioOutput.hpp"

#include "platform/runtime/AppContext.hpp"

#include <utility>

namespace platform {

AudioOutput& AudioOutput::of(AppContext& context)
{
    return context.slot<AudioOutput>();
}

void AudioOutput::post(AudioPlay play)
{
    // A window that stopped draining must not grow the queue without end.
    if (_pending.size() >= kHistory) _pending.erase(_pending.begin());
    _pending.push_back(play);
    _history.push_back(std::move(play));
    if (_history.size() > kHistory) _history.pop_front();
}

std::vector<AudioPlay> AudioOutput::drain()
{
    return std::exchange(_pending, {});
}

}  // namespace platform
