#pragma once
// The phone's sound output: AudioSource::play posts each sound here, the
// window drains the queue and plays it; headless the sounds are only
// recorded. Clip names are files of resources/ui/sounds (.wav) without the
// extension ("put", "flip", "tap", "win", "lose", "draw", "notice",
// "countdown").

#include <cstddef>
#include <deque>
#include <string>
#include <vector>

namespace platform {

class AppContext;

struct AudioPlay {
    std::string clip;
    float volume = 1.0f;
    friend bool operator==(const AudioPlay&, const AudioPlay&) = default;
};

class AudioOutput {
public:
    // The phone's output, made on first use.
    static AudioOutput& of(AppContext& context);

    static constexpr std::size_t kHistory = 256;

    void post(AudioPlay play);
    // The sounds posted since the last drain, oldest first.
    std::vector<AudioPlay> drain();
    // The latest sounds posted (at most kHistory), drained or not.
    const std::deque<AudioPlay>& history() const { return _history; }

private:
    std::vector<AudioPlay> _pending;
    std::deque<AudioPlay> _history;
};

}  // namespace platform
