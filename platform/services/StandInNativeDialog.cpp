/*
 * Runs a worker thread that takes tasks from a queue in order, and keeps a stack of presented
 * dialogs that tests read and press. One mutex guards the queue, the stack, the errors and the
 * stop flag; one condition variable signals changes to both the worker and waiting tests. A press
 * is itself a queued task, so it runs after whatever was posted before it. press() and flush()
 * block on the worker and so have to be called from another thread.
 */
#include "platform/services/StandInNativeDialog.hpp"

#include <future>

namespace platform {

StandInNativeDialog::StandInNativeDialog() : _thread([this] { run(); })
{
    // Stored after the thread has started, which works because run() does not read it and tasks
    // can be posted only once the object exists.
    _uiThreadId = _thread.get_id();
}

StandInNativeDialog::~StandInNativeDialog()
{
    {
        std::lock_guard lock(_mutex);
        // Set under the lock so the worker cannot miss it between testing its condition and going
        // to sleep. The lock is released before the join because the worker needs it to see the
        // flag.
        _stopping = true;
        _changed.notify_all();
    }
    _thread.join();
}

void StandInNativeDialog::runOnUiThread(std::function<void()> task)
{
    std::lock_guard lock(_mutex);
    if (_stopping) return;
    _tasks.push_back(std::move(task));
    _changed.notify_all();
}

bool StandInNativeDialog::onUiThread() const
{
    return std::this_thread::get_id() == _uiThreadId;
}

void StandInNativeDialog::run()
{
    std::unique_lock lock(_mutex);
    for (;;) {
        _changed.wait(lock, [this] { return _stopping || !_tasks.empty(); });
        // Stopping comes before the queue: a running task finishes, but tasks still waiting are
        // dropped.
        if (_stopping) return;
        auto task = std::move(_tasks.front());
        _tasks.pop_front();
        // Tasks run unlocked because they may call present() or runOnUiThread(), which take the
        // same non-recursive mutex.
        lock.unlock();
        std::string error;
        try {
            task();
        } catch (const std::exception& e) {
            error = e.what();
        } catch (...) {
            error = "unknown error";
        }
        // Destroys the task's captures while still unlocked, in case a destructor calls back into
        // this object.
        task = nullptr;
        lock.lock();
        if (!error.empty()) _errors.push_back(std::move(error));
    }
}

void StandInNativeDialog::present(AlertDialogContent content)
{
    std::lock_guard lock(_mutex);
    _screen.push_back(std::move(content));
    // Wakes all waiters because the worker and waitForDialog() share the variable; waking just one
    // could pick the wrong one.
    _changed.notify_all();
}

void StandInNativeDialog::flush()
{
    auto done = std::make_shared<std::promise<void>>();
    // The queue is first in, first out, so once this marker runs, earlier tasks are done and their
    // errors stored. The shared promise stays valid if the marker runs after the wait has given
    // up.
    runOnUiThread([done] { done->set_value(); });
    done->get_future().wait_for(std::chrono::seconds(10));
}

std::optional<StandInNativeDialog::Shown> StandInNativeDialog::waitForDialog(std::chrono::milliseconds limit)
{
    {
        std::unique_lock lock(_mutex);
        // The result can be ignored: top() returns nothing if the screen is still empty. The block
        // frees the mutex first, since top() locks it again.
        _changed.wait_for(lock, limit, [this] { return !_screen.empty(); });
    }
    return top();
}

std::optional<StandInNativeDialog::Shown> StandInNativeDialog::top()
{
    std::lock_guard lock(_mutex);
    if (_screen.empty()) return std::nullopt;
    const AlertDialogContent& content = _screen.back();
    return Shown{content.title,        content.message,      content.cancelable,
                 content.positiveText, content.negativeText, content.neutralText};
}

std::size_t StandInNativeDialog::showing()
{
    std::lock_guard lock(_mutex);
    return _screen.size();
}

std::vector<std::string> StandInNativeDialog::errors()
{
    std::lock_guard lock(_mutex);
    return _errors;
}

bool StandInNativeDialog::pressPositive()
{
    return press(Press::Positive);
}
bool StandInNativeDialog::pressNegative()
{
    return press(Press::Negative);
}
bool StandInNativeDialog::pressNeutral()
{
    return press(Press::Neutral);
}
bool StandInNativeDialog::pressBack()
{
    return press(Press::Back);
}

bool StandInNativeDialog::press(Press which)
{
    auto answered = std::make_shared<std::promise<bool>>();
    runOnUiThread([this, which, answered] {
        std::function<void()> listener;
        bool handled = false;
        {
            std::lock_guard lock(_mutex);
            if (!_screen.empty()) {
                AlertDialogContent& content = _screen.back();
                const auto withCode = [](DialogClickListener& onClick, int code) -> std::function<void()> {
                    // A button without a listener gives an empty function, so the press still
                    // closes the dialog and calls nothing.
                    if (!onClick) return {};
                    // The listener is moved out because the dialog holding it is popped before the
                    // call.
                    return [onClick = std::move(onClick), code] { onClick(code); };
                };
                switch (which) {
                case Press::Positive:
                    handled = true;
                    listener = withCode(content.onPositive, DialogButton::Positive);
                    break;
                case Press::Negative:
                    handled = content.negativeText.has_value();
                    if (handled) listener = withCode(content.onNegative, DialogButton::Negative);
                    break;
                case Press::Neutral:
                    handled = content.neutralText.has_value();
                    if (handled) listener = withCode(content.onNeutral, DialogButton::Neutral);
                    break;
                case Press::Back:
                    handled = content.cancelable;
                    if (handled) listener = std::move(content.onCancel);
                    break;
                }
                // Popped before the listener runs, so a dialog the listener presents is not the
                // one removed.
                if (handled) _screen.pop_back();
            }
        }
        // The OS calls the listener on its UI thread, after taking the dialog away.
        try {
            if (listener) listener();
        } catch (...) {
            // Answers the waiting test first, then lets run() record the exception. press() may
            // therefore return before the error is stored; a flush() before errors() closes that
            // gap.
            answered->set_value(handled);
            throw;
        }
        answered->set_value(handled);
    });
    auto future = answered->get_future();
    // Giving up does not withdraw the task, so a press reported as false here may still take
    // effect later.
    if (future.wait_for(std::chrono::seconds(10)) != std::future_status::ready) return false;
    return future.get();
}

}  // namespace platform
