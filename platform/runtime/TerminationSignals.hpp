#pragma once
// SIGTERM, SIGINT and SIGHUP as a request to quit, so the app leaves through its quit
// path (the quit callbacks, the preferences saved) whatever it is doing, instead of
// dying mid-write or having the signal turned into an event no loop reads. The signals
// are blocked in every thread and one watcher thread waits for them; so install() must
// run before the process starts any other thread.
#include <functional>

namespace platform {

class TerminationSignals {
public:
    static void install();
    // A signal has come since install().
    static bool requested();
    // Called once, on the watcher thread, when the first signal comes (at once when one
    // came already): how a loop that sleeps on something else is woken.
    static void onRequest(std::function<void()> wake);
};

}  // namespace platform
