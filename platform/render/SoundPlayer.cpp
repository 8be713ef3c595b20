/*
 * Plays named clips through SDL_mixer, loading each on its first request and keeping it until
 * destruction. If the audio system or the device does not open, play still counts requests but
 * returns false before it touches a file.
 */
#include "platform/render/SoundPlayer.hpp"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>

#include "platform/log/Log.hpp"
#include "platform/render/SdlLibraries.hpp"

namespace platform::render {

SoundPlayer::SoundPlayer(std::filesystem::path folder, Log* log) : _folder(std::move(folder)), _log(log)
{
    _audioSystem = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    if (_audioSystem && Mix_OpenAudio(22050, AUDIO_S16SYS, 2, 512) == 0) {
        _open = true;
        Mix_AllocateChannels(16);
    } else if (_log != nullptr) {
        _log->info("Sound off: no audio device (" + sdlError() + ")");
    }
}

SoundPlayer::~SoundPlayer()
{
    // Channels stop before their chunks are freed, and the chunks go before the mixer closes.
    if (_open) Mix_HaltChannel(-1);
    for (auto& [name, chunk] : _chunks)
        if (chunk != nullptr) Mix_FreeChunk(chunk);
    if (_open) Mix_CloseAudio();
    if (_audioSystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::filesystem::path SoundPlayer::folderIn(const std::filesystem::path& resourceRoot)
{
    return resourceRoot / "ui" / "sounds";
}

Mix_Chunk* SoundPlayer::chunk(std::string_view clip)
{
    if (auto it = _chunks.find(clip); it != _chunks.end()) return it->second;
    Mix_Chunk* loaded = nullptr;
    const bool plain =
        !clip.empty() && clip.find('/') == std::string_view::npos && clip.find("..") == std::string_view::npos;
    if (plain) loaded = Mix_LoadWAV((_folder / (std::string(clip) + ".wav")).c_str());
    if (loaded == nullptr && _log != nullptr) _log->warning("Sound \"" + std::string(clip) + "\" not found");
    // Failures are stored too, so a missing clip is looked up on disk and logged once.
    _chunks.emplace(std::string(clip), loaded);
    return loaded;
}

bool SoundPlayer::play(std::string_view clip, float volume)
{
    ++_requests;
    if (!_open) return false;
    Mix_Chunk* sound = chunk(clip);
    if (sound == nullptr) return false;
    // The volume belongs to the chunk, so it also changes copies of this clip that are still
    // sounding.
    Mix_VolumeChunk(sound, static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f));
    // Channel -1 means the first free one; with all 16 busy the result is -1 and play returns
    // false.
    return Mix_PlayChannel(-1, sound, 0) >= 0;
}

}  // namespace platform::render
