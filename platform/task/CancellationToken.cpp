/*
 * Keeps the flag, callbacks and parent hooks of a cancellation in one state that sources and
 * tokens own jointly, while registrations point to it weakly. The flag is raised under the mutex
 * that guards the list, so a callback is either queued in time for the cancelling thread or finds
 * the flag up and runs at once where it is registered. Callbacks run with that mutex released, so
 * they may use the same state again.
 */
#include "platform/task/CancellationToken.hpp"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <utility>

#include "platform/task/OperationCanceledException.hpp"

namespace platform {

namespace detail {

struct CancellationState {
    struct Callback {
        std::uint64_t id;
        std::function<void()> fn;
    };
    std::atomic<bool> cancelled{false};
    std::mutex mutex;
    std::vector<Callback> callbacks;
    // Starts at 1, leaving 0 for an empty registration.
    std::uint64_t nextId = 1;
    // A linked source's hooks on its parents; they go with this state.
    std::vector<CancellationRegistration> parents;

    void cancel()
    {
        std::vector<Callback> run;
        {
            std::lock_guard lock(mutex);
            if (cancelled.exchange(true, std::memory_order_acq_rel)) return;
            // Once swapped out, a callback can no longer be stopped by dispose().
            run.swap(callbacks);
        }
        for (auto& cb : run) cb.fn();
    }
};

}  // namespace detail

CancellationRegistration::CancellationRegistration(CancellationRegistration&& other) noexcept
    : state_(std::move(other.state_)), id_(std::exchange(other.id_, 0))
{}

CancellationRegistration& CancellationRegistration::operator=(CancellationRegistration&& other) noexcept
{
    if (this != &other) {
        // Drops the old callback first; otherwise it would stay queued with no handle left to
        // remove it.
        dispose();
        state_ = std::move(other.state_);
        id_ = std::exchange(other.id_, 0);
    }
    return *this;
}

CancellationRegistration::~CancellationRegistration()
{
    dispose();
}

void CancellationRegistration::dispose()
{
    // The locked pointer outlives the guard below, so the mutex cannot vanish while held.
    if (auto state = state_.lock()) {
        std::lock_guard lock(state->mutex);
        std::erase_if(state->callbacks, [this](const auto& cb) { return cb.id == id_; });
    }
    state_.reset();
    id_ = 0;
}

CancellationToken CancellationToken::canceled()
{
    auto state = std::make_shared<detail::CancellationState>();
    state->cancelled = true;
    return CancellationToken(std::move(state));
}

bool CancellationToken::isCancellationRequested() const
{
    return state_ && state_->cancelled.load(std::memory_order_acquire);
}

void CancellationToken::throwIfCancellationRequested() const
{
    if (isCancellationRequested()) throw OperationCanceledException();
}

CancellationRegistration CancellationToken::registerCallback(std::function<void()> callback) const
{
    if (!state_ || !callback) return {};
    {
        std::lock_guard lock(state_->mutex);
        if (!state_->cancelled.load(std::memory_order_acquire)) {
            const auto id = state_->nextId++;
            state_->callbacks.push_back({id, std::move(callback)});
            return CancellationRegistration(state_, id);
        }
    }
    callback();
    return {};
}

CancellationSource::CancellationSource() : state_(std::make_shared<detail::CancellationState>()) {}

CancellationSource CancellationSource::createLinked(std::initializer_list<CancellationToken> parents)
{
    return createLinked(std::vector<CancellationToken>(parents));
}

CancellationSource CancellationSource::createLinked(const std::vector<CancellationToken>& parents)
{
    CancellationSource source;
    // Weak, so that a long-lived parent's callback list does not keep this state alive.
    std::weak_ptr<detail::CancellationState> weak = source.state_;
    std::vector<CancellationRegistration> hooks;
    for (const auto& parent : parents) {
        // An already cancelled parent runs this hook inside the call, which locks the new state's
        // mutex; that is why the hooks are gathered before the lock below is taken.
        hooks.push_back(parent.registerCallback([weak] {
            if (auto state = weak.lock()) state->cancel();
        }));
    }
    std::lock_guard lock(source.state_->mutex);
    source.state_->parents = std::move(hooks);
    return source;
}

CancellationToken CancellationSource::token() const
{
    return CancellationToken(state_);
}

bool CancellationSource::isCancellationRequested() const
{
    return state_->cancelled.load(std::memory_order_acquire);
}

void CancellationSource::cancel()
{
    state_->cancel();
}

void CancellationSource::dispose()
{
    // Declared before the guard so it is destroyed after it: the hooks then lock the parents'
    // mutexes with this one already released.
    std::vector<CancellationRegistration> hooks;
    std::lock_guard lock(state_->mutex);
    hooks.swap(state_->parents);
}

}  // namespace platform
