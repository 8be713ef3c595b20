#pragma once
// The alert dialog without a screen: a worker thread plays the OS UI thread,
// keeps the dialogs on screen (the newest on top) and answers the test's
// presses there, calling the listeners on that thread as the OS would. A
// press takes the dialog away; the back key does only for a cancelable one.

#include "platform/services/NativeDialog.hpp"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

namespace platform {

class StandInNativeDialog final : public NativeDialogService {
public:
    // What a test can see of a dialog on screen.
    struct Shown {
        std::string title;
        std::string message;
        bool cancelable = true;
        std::string positiveText;
        std::optional<std::string> negativeText;
        std::optional<std::string> neutralText;
    };

    StandInNativeDialog();
    ~StandInNativeDialog() override;

    void runOnUiThread(std::function<void()> task) override;
    bool onUiThread() const override;

    // --- for tests; each waits until the UI thread has handled it ---
    // The top dialog once one is on screen, or none after the time.
    std::optional<Shown> waitForDialog(std::chrono::milliseconds limit = std::chrono::seconds(5));
    std::optional<Shown> top();
    std::size_t showing();
    // False when no dialog (or no such button) is on screen.
    bool pressPositive();
    bool pressNegative();
    bool pressNeutral();
    // The back key: cancels a cancelable dialog; false when nothing was cancelled.
    bool pressBack();
    // Runs everything posted to the UI thread so far.
    void flush();
    // What escaped tasks on the UI thread (where the OS would have crashed the app).
    std::vector<std::string> errors();

protected:
    void present(AlertDialogContent content) override;

private:
    enum class Press { Positive, Negative, Neutral, Back };
    bool press(Press which);
    void run();

    std::mutex _mutex;
    std::condition_variable _changed;
    std::deque<std::function<void()>> _tasks;  // guarded by _mutex
    bool _stopping = false;  // guarded by _mutex
    std::vector<AlertDialogContent> _screen;  // guarded by _mutex; the top one last
    std::vector<std::string> _errors;  // guarded by _mutex
    std::thread _thread;
    std::thread::id _uiThreadId;
};

}  // namespace platform
