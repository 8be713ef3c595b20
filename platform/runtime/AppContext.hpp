#pragma once
// One phone: its clock, log, main-thread dispatcher, await scheduler, frame hooks,
// scenes, app facts and a typed registry of per-phone slots (what the game code
// keeps in static slots). Nothing of a phone is a C++ static, so a test can run two
// or more phones in one process and step them in turn.
//
// AppContext::current() is the phone whose work is running on this thread; the
// phone sets it around everything it runs (frames, drained posts, resumed awaits),
// and Scope sets it for code a test or a driver runs between frames.
//
// Teardown is orderly: every scene object is destroyed (onDestroy runs), every
// pending await is ended with a cancellation, the dispatcher is closed, then slots
// go newest first. The log outlives all of them.
#include <exception>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/log/Log.hpp"
#include "platform/runtime/AppInfo.hpp"
#include "platform/runtime/Clock.hpp"
#include "platform/runtime/Dispatcher.hpp"
#include "platform/runtime/FrameHooks.hpp"
#include "platform/runtime/FrameScheduler.hpp"
#include "platform/runtime/SceneManager.hpp"
#include "platform/runtime/SlotRegistry.hpp"
#include "platform/runtime/TimeSource.hpp"

namespace platform {

struct AppContextOptions {
    std::string name = "phone";
    // Real time; the steady clock when empty.
    std::shared_ptr<const TimeSource> timeSource;
};

class AppContext {
public:
    explicit AppContext(AppContextOptions options = {});
    AppContext(const AppContext&) = delete;
    AppContext& operator=(const AppContext&) = delete;
    ~AppContext();

    // The phone running on this thread; throws std::logic_error when there is none.
    static AppContext& current();
    static AppContext* tryCurrent();

    // Makes `context` current on this thread for the scope's life (nests).
    class Scope {
    public:
        explicit Scope(AppContext& context);
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;
        ~Scope();

    private:
        AppContext* previous_;
    };

    const std::string& name() const { return name_; }

    Log& log() { return *log_; }
    Clock& clock() { return clock_; }
    const Clock& clock() const { return clock_; }
    Dispatcher& dispatcher() { return *dispatcher_; }
    // For code on other threads: stays valid after the phone is gone (posts are then refused).
    std::shared_ptr<Dispatcher> dispatcherHandle() const { return dispatcher_; }
    FrameScheduler& scheduler() { return scheduler_; }
    FrameHooks& hooks() { return hooks_; }
    SceneManager& scenes() { return *scenes_; }
    AppInfo& app() { return app_; }
    SlotRegistry& slots() { return slots_; }
    template <class T>
    T& slot()
    {
        return slots_.get<T>();
    }

    // Runs one frame (nothing while paused or after quit). Throws std::logic_error
    // when called from inside a frame.
    void step();
    bool inFrame() const { return inFrame_; }

    // App to the background (true) or back (false): onPause to every active component,
    // no frames while paused.
    void setPaused(bool paused);
    bool paused() const { return paused_; }

    // Orderly quit at the end of this frame (or at once between frames): onQuit to every
    // component, the Quit hooks, then every scene object is destroyed and frames stop.
    void quit();
    bool running() const { return running_; }

    // Logs an exception that escaped game code; the loop goes on.
    void reportUnhandled(std::string_view where, std::exception_ptr error);

    // Keeps something alive until the end of the current frame (or of the next frame,
    // between frames): how destroyed objects stay valid for the callback that
    // destroyed them.
    void retire(std::shared_ptr<void> doomed);

private:
    void finishQuit();
    void releaseRetired();

    std::string name_;
    std::unique_ptr<Log> log_;
    Clock clock_;
    std::shared_ptr<Dispatcher> dispatcher_;
    FrameScheduler scheduler_;
    FrameHooks hooks_;
    AppInfo app_;
    SlotRegistry slots_;
    std::unique_ptr<SceneManager> scenes_;
    bool inFrame_ = false;
    bool paused_ = false;
    bool quitRequested_ = false;
    bool running_ = true;
    std::vector<std::shared_ptr<void>> retired_;
};

// Text of an exception_ptr's exception, for logs.
std::string describeException(std::exception_ptr error);

}  // namespace platform
