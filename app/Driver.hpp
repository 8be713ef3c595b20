#pragma once
// `ostrel --driver`: the app without a window, worked line by line. Each command on
// standard input gets exactly one JSON line on standard output ({"ok":true,...} or
// {"ok":false,"error":"..."}); logs go to standard error. Taps and typing go through
// the same pointer input as the window's mouse, at the centre of the widget's rect,
// and only land when a user could reach it there. The frames are drawn by the
// software renderer at 1080 x 1920. Time runs on the real clock, or, fast, one frame
// of 1/60 s per step without waiting. Commands are listed in the README.
#include <chrono>
#include <condition_variable>
#include <deque>
#include <iosfwd>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "app/DriverCommand.hpp"
#include "platform/json/Json.hpp"

namespace platform {
class SceneObject;
namespace render {
class FrameDrawer;
class OffscreenCanvas;
}  // namespace render
}  // namespace platform

namespace app {

class AppPhone;

class Driver {
public:
    Driver(AppPhone& phone, std::istream& in, std::ostream& out);
    Driver(const Driver&) = delete;
    Driver& operator=(const Driver&) = delete;
    ~Driver();

    // Runs until `quit`, the end of the input, a termination signal or the app's own quit;
    // the exit code.
    int run(const std::string& startScene);

private:
    enum class WaitKind { Scene, Text, Idle, Frames };
    struct Wait {
        WaitKind kind;
        std::string target;
        long long frames = 0;
        std::chrono::steady_clock::time_point deadline;
    };

    std::optional<std::string> nextLine(bool block);
    void handle(const std::string& line);
    void answer(const platform::json::Json& reply);
    void fail(const std::string& error);

    void tapObject(platform::SceneObject& object);
    void tapAt(float x, float y);
    void type(const DriverCommand& command);
    void startWait(const DriverCommand& command);
    void screenshot(const std::string& file);
    platform::json::Json state();
    platform::SceneObject* resolve(const std::string& pathOrName);

    void stepFrame();
    void drawFrame();
    // Answers the pending wait once it is over.
    void checkWait();
    bool waitMet(const Wait& wait);

    AppPhone* _phone;
    std::istream* _in;
    std::ostream* _out;
    platform::render::OffscreenCanvas* _canvas = nullptr;
    platform::render::FrameDrawer* _drawer = nullptr;

    // Filled by a detached reader thread, which may outlive the driver while it is
    // blocked on a read at exit.
    struct Lines {
        std::mutex mutex;
        std::condition_variable ready;
        std::deque<std::string> queue;
        bool ended = false;
    };
    std::shared_ptr<Lines> _lines = std::make_shared<Lines>();

    std::optional<Wait> _wait;
    std::uint64_t _signature = 0;
    int _unchangedFrames = 0;
    double _unchangedSince = 0.0;  // the app clock's real time, in seconds
    bool _quitAsked = false;
};

}  // namespace app
