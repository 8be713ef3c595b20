#pragma once
// The SDL libraries a process uses, started once and shut down with this object.
// Headless (the driver, tests, benchmarks) needs no video device: drawing goes to a
// software renderer on a surface. Audio is optional everywhere: without a device the
// game is silent.
#include <string>

namespace platform::render {

enum class VideoMode { Window, Headless };

class SdlLibraries {
public:
    explicit SdlLibraries(VideoMode mode);
    SdlLibraries(const SdlLibraries&) = delete;
    SdlLibraries& operator=(const SdlLibraries&) = delete;
    ~SdlLibraries();

    // The display is gone: closing it would only fail, and Xlib ends the process on a
    // failed close, so SDL's video is left as it is to the process's end.
    void leaveOpen() { _quitSdl = false; }

private:
    bool _quitSdl = true;
};

// SDL's last error as text.
std::string sdlError();

}  // namespace platform::render
