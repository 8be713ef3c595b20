#pragma once
// Cancellation, shaped as the game code expects: a source cancels, its tokens
// observe. Sources are shared handles (copies cancel the same thing). Thread-safe:
// any thread may cancel; callbacks run on the cancelling thread, outside the lock,
// once. A linked source is cancelled when any of its parents is, and unhooks from
// them when its last handle goes, so a long-lived parent (an object's destroy token)
// does not collect dead children. Cancelling never resumes an await inline: awaits
// notice the token when next polled (the next frame point of their timing), or at
// once if it was cancelled before they started.
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

namespace platform {

namespace detail {
struct CancellationState;
}

class CancellationRegistration {
public:
    CancellationRegistration() = default;
    CancellationRegistration(CancellationRegistration&& other) noexcept;
    CancellationRegistration& operator=(CancellationRegistration&& other) noexcept;
    CancellationRegistration(const CancellationRegistration&) = delete;
    CancellationRegistration& operator=(const CancellationRegistration&) = delete;
    // Unregisters; a callback already running is not waited for.
    ~CancellationRegistration();
    void dispose();

private:
    friend class CancellationToken;
    CancellationRegistration(std::weak_ptr<detail::CancellationState> state, std::uint64_t id)
        : state_(std::move(state)), id_(id)
    {}
    std::weak_ptr<detail::CancellationState> state_;
    std::uint64_t id_ = 0;
};

class CancellationToken {
public:
    // A token that is never cancelled.
    CancellationToken() = default;
    static CancellationToken none() { return {}; }
    // A token that is already cancelled.
    static CancellationToken canceled();

    bool isCancellationRequested() const;
    bool canBeCanceled() const { return state_ != nullptr; }
    // Throws OperationCanceledException when cancelled.
    void throwIfCancellationRequested() const;

    // Runs callback when cancelled (at once, on this thread, if it already is).
    [[nodiscard]] CancellationRegistration registerCallback(std::function<void()> callback) const;

    friend bool operator==(const CancellationToken& a, const CancellationToken& b) { return a.state_ == b.state_; }

private:
    friend class CancellationSource;
    explicit CancellationToken(std::shared_ptr<detail::CancellationState> state) : state_(std::move(state)) {}
    std::shared_ptr<detail::CancellationState> state_;
};

class CancellationSource {
public:
    CancellationSource();

    // Cancelled when any of `parents` is (at once if one already is).
    static CancellationSource createLinked(std::initializer_list<CancellationToken> parents);
    static CancellationSource createLinked(const std::vector<CancellationToken>& parents);

    CancellationToken token() const;
    bool isCancellationRequested() const;
    void cancel();
    // Unhooks a linked source from its parents; it can still be cancelled directly.
    void dispose();

private:
    std::shared_ptr<detail::CancellationState> state_;
};

}  // namespace platform
