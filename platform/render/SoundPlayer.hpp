#pragma once
// Sound effects through SDL2_mixer: clips by name from resources/ui/sounds/<name>.wav,
// loaded on first use. Without an audio device (or with a broken clip) the game is
// silent; nothing here ever fails the app.
#include <filesystem>
#include <map>
#include <string>
#include <string_view>

struct Mix_Chunk;

namespace platform {
class Log;
}

namespace platform::render {

class SoundPlayer {
public:
    SoundPlayer(std::filesystem::path folder, Log* log);
    SoundPlayer(const SoundPlayer&) = delete;
    SoundPlayer& operator=(const SoundPlayer&) = delete;
    ~SoundPlayer();

    static std::filesystem::path folderIn(const std::filesystem::path& resourceRoot);

    bool hasDevice() const { return _open; }
    // Volume 0..1. Returns false when nothing could be played (no device, no clip).
    bool play(std::string_view clip, float volume = 1.0f);
    // Clips asked for so far, played or not (for tests of the silent path).
    int requests() const { return _requests; }

private:
    Mix_Chunk* chunk(std::string_view clip);

    std::filesystem::path _folder;
    Log* _log;
    bool _open = false;
    bool _audioSystem = false;
    int _requests = 0;
    std::map<std::string, Mix_Chunk*, std::less<>> _chunks;  // null marks a missing clip
};

}  // namespace platform::render
