/*
 * Runs one phone frame by frame. step() makes the phone current on the thread, drains posted work,
 * runs hooks, scenes and awaits in a fixed order, and last frees what was retired. Exceptions from
 * posted work and hooks go to the log through reportUnhandled(). A quit() inside a frame waits for
 * its end, and the destructor tears down what is left.
 */
#include "platform/runtime/AppContext.hpp"

#include <iostream>
#include <stdexcept>

namespace platform {

namespace {
thread_local AppContext* tlsCurrent = nullptr;

std::shared_ptr<const TimeSource> orSteady(std::shared_ptr<const TimeSource> source)
{
    if (source) return source;
    return std::make_shared<SteadyTimeSource>();
}

// Clears the flag even when a frame is left by an exception; otherwise every later step() would
// throw.
class FrameFlag {
public:
    explicit FrameFlag(bool& flag) : flag_(flag) { flag_ = true; }
    FrameFlag(const FrameFlag&) = delete;
    FrameFlag& operator=(const FrameFlag&) = delete;
    ~FrameFlag() { flag_ = false; }

private:
    bool& flag_;
};
}  // namespace

std::string describeException(std::exception_ptr error)
{
    // std::rethrow_exception requires a non-null pointer.
    if (!error) return "no exception";
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown exception";
    }
}

// Members are built in declaration order: the log exists before app_ takes it, and scenes_ follows
// the clock, dispatcher, scheduler, hooks and slots that it can reach through *this.
AppContext::AppContext(AppContextOptions options)
    : name_(std::move(options.name)),
      log_(std::make_unique<Log>()),
      clock_(orSteady(std::move(options.timeSource))),
      dispatcher_(std::make_shared<Dispatcher>()),
      app_(*log_),
      scenes_(std::make_unique<SceneManager>(*this))
{}

AppContext::~AppContext()
{
    // Lets destructors and callbacks run by the teardown still call current().
    Scope scope(*this);
    scenes_->destroyEverything();
    scheduler_.shutdown();
    dispatcher_->close();
    releaseRetired();
    hooks_.clear();
    slots_.clear();
    releaseRetired();
    // Reset by hand: retired_ is declared after scenes_, so automatic destruction would remove it
    // first and leave retire() without its list.
    scenes_.reset();
    releaseRetired();
}

AppContext& AppContext::current()
{
    if (tlsCurrent == nullptr) throw std::logic_error("no phone is running on this thread");
    return *tlsCurrent;
}

AppContext* AppContext::tryCurrent()
{
    return tlsCurrent;
}

// Scopes must end in reverse order on the thread that made them. Phone B's scope inside phone A's
// puts A back, and A's then puts back null if nothing was current before.
AppContext::Scope::Scope(AppContext& context) : previous_(tlsCurrent)
{
    tlsCurrent = &context;
}
AppContext::Scope::~Scope()
{
    tlsCurrent = previous_;
}

void AppContext::reportUnhandled(std::string_view where, std::exception_ptr error)
{
    log_->error("Unhandled exception in " + std::string(where) + ": " + describeException(error));
}

void AppContext::retire(std::shared_ptr<void> doomed)
{
    if (doomed) retired_.push_back(std::move(doomed));
}

void AppContext::releaseRetired()
{
    // Releasing one may retire more (a component's tasks end with it).
    while (!retired_.empty()) {
        // Moved out first, since a destructor may call retire() and push to retired_ while the
        // batch is being cleared. If one object retires two more, a second pass frees those.
        auto batch = std::move(retired_);
        retired_.clear();
        batch.clear();
    }
}

void AppContext::step()
{
    if (inFrame_) throw std::logic_error("AppContext::step called from inside a frame");
    if (!running_ || paused_) return;
    Scope scope(*this);
    {
        FrameFlag frame(inFrame_);
        const auto onError = [this](const char* where) {
            return [this, where](std::exception_ptr e) { reportUnhandled(where, e); };
        };
        clock_.beginFrame();
        dispatcher_->drain(onError("posted work"));
        hooks_.run(FramePhase::BeginFrame, onError("frame hook"));
        scenes_->runStarts();
        scenes_->runUpdates();
        scheduler_.run(FrameTiming::Update);
        hooks_.run(FramePhase::Update, onError("frame hook"));
        hooks_.run(FramePhase::Animate, onError("frame hook"));
        scenes_->runLateUpdates();
        scheduler_.run(FrameTiming::LateUpdate);
        hooks_.run(FramePhase::LateUpdate, onError("frame hook"));
        scenes_->processOperations();
        hooks_.run(FramePhase::EndOfFrame, onError("frame hook"));
    }
    // Waits until the frame's last hooks have run, so a quit asked for in an update does not
    // destroy scenes under the later phases.
    if (quitRequested_) finishQuit();
    releaseRetired();
}

void AppContext::setPaused(bool paused)
{
    if (paused == paused_ || !running_) return;
    Scope scope(*this);
    // Set before the broadcast, so callbacks see the new state. A pause within a frame lets that
    // frame run on; later step() calls do nothing until it is lifted.
    paused_ = paused;
    scenes_->broadcastPause(paused);
    hooks_.run(paused ? FramePhase::Pause : FramePhase::Resume,
               [this](std::exception_ptr e) { reportUnhandled("pause hook", e); });
}

void AppContext::quit()
{
    if (inFrame_) {
        quitRequested_ = true;
        return;
    }
    finishQuit();
}

void AppContext::finishQuit()
{
    quitRequested_ = false;
    if (!running_) return;
    Scope scope(*this);
    scenes_->broadcastQuit();
    hooks_.run(FramePhase::Quit, [this](std::exception_ptr e) { reportUnhandled("quit hook", e); });
    scenes_->destroyEverything();
    // Turned off only after the destruction, so code run by the quit broadcast and hooks still
    // sees a running phone.
    running_ = false;
    releaseRetired();
}

}  // namespace platform
