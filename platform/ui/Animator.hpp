#pragma once
// Animation triggers and sound, headless. An animator records each trigger and
// raises it on a stream, where the owner of the animation plays it (a notice
// that shows for a while and hides itself, say). Trigger ids come from
// stringToId, stable across runs.

#include "platform/reactive/Subject.hpp"
#include "platform/runtime/Component.hpp"

#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Animator : public Component {
public:
    static int stringToId(std::string_view name);

    void setTrigger(int id);
    void setTrigger(std::string_view name) { setTrigger(stringToId(name)); }
    // Every trigger set so far, oldest first.
    const std::vector<int>& triggers() const { return _triggers; }
    int count(std::string_view name) const;
    Observable<int> onTrigger() const { return _onTrigger.asObservable(); }

private:
    std::vector<int> _triggers;
    Subject<int> _onTrigger;
};

class AudioSource : public Component {
public:
    const std::string& clip() const { return _clip; }
    void setClip(std::string clip) { _clip = std::move(clip); }
    bool mute() const { return _mute; }
    void setMute(bool mute) { _mute = mute; }
    float volume() const { return _volume; }
    void setVolume(float volume) { _volume = volume < 0.0f ? 0.0f : volume > 1.0f ? 1.0f : volume; }

    // Posts the clip to the phone's audio output (unless muted or without a clip).

    void play();
    void stop() { _playing = false; }
    bool isPlaying() const { return _playing; }
    int playCount() const { return _plays; }

private:
    std::string _clip;
    bool _mute = false;
    float _volume = 1.0f;
    bool _playing = false;
    int _plays = 0;
};

// Marks a panel as modal: while it is active, taps on what is drawn before it
// (everything not inside it that comes earlier in the scenes' order) do not
// get through, as a full-screen guard pane stops them.
class ModalLayer : public Component {};

}  // namespace platform
