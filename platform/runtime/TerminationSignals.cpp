/*
 * Turns the first quit signal into a flag and one run of the registered callbacks. install()
 * blocks the signals and starts a detached watcher that waits for them; requested() and
 * onRequest() work on the state it shares with them.
 */
#include "platform/runtime/TerminationSignals.hpp"

#include <pthread.h>
#include <signal.h>

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

namespace platform {

namespace {

struct Watch {
    std::atomic<bool> requested{false};
    std::mutex mutex;
    std::vector<std::function<void()>> wakes;
};

Watch& watch()
{
    // Reached from the watcher thread until the process ends, so never destroyed.
    static Watch* const instance = new Watch;
    return *instance;
}

sigset_t quitSignals()
{
    sigset_t signals;
    sigemptyset(&signals);
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) sigaddset(&signals, signal);
    return signals;
}

}  // namespace

void TerminationSignals::install()
{
    static std::once_flag once;
    std::call_once(once, [] {
        const sigset_t signals = quitSignals();
        // Blocked before the watcher is created, because a new thread inherits its creator's mask;
        // in a thread left unblocked, the default action would end the process.
        pthread_sigmask(SIG_BLOCK, &signals, nullptr);
        std::thread([signals] {
            int received = 0;
            if (sigwait(&signals, &received) != 0) return;
            auto& w = watch();
            std::vector<std::function<void()>> wakes;
            {
                std::lock_guard lock(w.mutex);
                // Flag and list change under one lock, so a racing onRequest() either gets into
                // the swapped list or sees the flag and runs its wake itself.
                w.requested = true;
                wakes.swap(w.wakes);
            }
            // Run without the lock, so a wake may call onRequest() without deadlocking.
            for (auto& wake : wakes) wake();
            // Later signals are taken and dropped: the quit is under way.
            for (;;) sigwait(&signals, &received);
        }).detach();
    });
}

bool TerminationSignals::requested()
{
    return watch().requested;
}

void TerminationSignals::onRequest(std::function<void()> wake)
{
    auto& w = watch();
    {
        std::lock_guard lock(w.mutex);
        if (!w.requested) {
            w.wakes.push_back(std::move(wake));
            return;
        }
    }
    wake();
}

}  // namespace platform
