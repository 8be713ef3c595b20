#pragma once
// A task completed by hand: how outside operations (HTTP transfers, thread-pool
// jobs, room replies, button clicks) become awaitable. The source is a shared
// handle; completing it is thread-safe and happens once (the try* calls say whether
// this one won). Awaiters resume on their phone's main thread: at once, inside the
// completing call, when it is made on that phone's main thread (continuations
// run inline there); otherwise at the phone's next Update point. A token or
// the awaiting task's cancellation ends an await with OperationCanceledException
// without completing the source.
#include <exception>
#include <memory>
#include <mutex>
#include <optional>
#include <type_traits>
#include <vector>

#include "platform/task/FrameAwaiter.hpp"

namespace platform {

namespace detail {

class SignalAwait;

// The thread-safe part shared by every TaskCompletionSource<T>.
class CompletionCore {
public:
    bool isCompleted() const;

protected:
    // Runs `store` under the lock and wakes the awaiters; false if already completed.
    template <class F>
    bool complete(F&& store)
    {
        {
            std::lock_guard lock(mutex_);
            if (done_) return false;
            store();
            done_ = true;
        }
        wakeInline();
        return true;
    }
    bool completeWithError(std::exception_ptr error, bool canceled);
    // After completion: rethrows the error, or OperationCanceledException.
    void rethrowOutcome() const;

private:
    friend class SignalAwait;
    struct Entry {
        SignalAwait* awaiter;
        AppContext* context;
    };
    bool enlist(SignalAwait& awaiter, AppContext* context);  // false when already completed
    void delist(SignalAwait& awaiter);
    void wakeInline();

    mutable std::mutex mutex_;
    bool done_ = false;
    std::exception_ptr error_;
    bool canceled_ = false;
    std::vector<Entry> waiting_;
};

class SignalAwait final : public FrameAwaiter {
public:
    SignalAwait(std::shared_ptr<CompletionCore> core, CancellationToken token, FrameTiming timing)
        : FrameAwaiter(std::move(token), timing), core_(std::move(core))
    {}
    SignalAwait(SignalAwait&&) noexcept = default;
    ~SignalAwait() override;

    bool await_ready() const noexcept { return FrameAwaiter::await_ready() || core_->isCompleted(); }
    void await_resume();

private:
    friend class CompletionCore;
    void begin(AppContext& context) override;
    bool ready() override { return core_->isCompleted(); }
    void wake() { resumeNow(); }
    std::shared_ptr<CompletionCore> core_;
    bool enlisted_ = false;
};

template <class T>
class CompletionState final : public CompletionCore {
public:
    bool setValue(T value)
    {
        return complete([&] { value_.emplace(std::move(value)); });
    }
    bool setError(std::exception_ptr error) { return completeWithError(std::move(error), false); }
    bool setCanceled() { return completeWithError(nullptr, true); }
    T value() const
    {
        rethrowOutcome();
        return *value_;
    }

private:
    std::optional<T> value_;
};

template <>
class CompletionState<void> final : public CompletionCore {
public:
    bool setValue()
    {
        return complete([] {});
    }
    bool setError(std::exception_ptr error) { return completeWithError(std::move(error), false); }
    bool setCanceled() { return completeWithError(nullptr, true); }
    void value() const { rethrowOutcome(); }
};

}  // namespace detail

template <class T = void>
class TaskCompletionSource {
    using State = detail::CompletionState<T>;

public:
    class Await {
    public:
        Await(std::shared_ptr<State> state, CancellationToken token, FrameTiming timing)
            : state_(state), inner_(state, std::move(token), timing)
        {}
        bool await_ready() const noexcept { return inner_.await_ready(); }
        template <class P>
        bool await_suspend(std::coroutine_handle<P> h)
        {
            return inner_.await_suspend(h);
        }
        T await_resume()
        {
            inner_.await_resume();
            return state_->value();
        }

    private:
        std::shared_ptr<State> state_;
        detail::SignalAwait inner_;
    };

    TaskCompletionSource() : state_(std::make_shared<State>()) {}

    template <class U = T>
    requires(!std::is_void_v<U>) bool trySetResult(U value) { return state_->setValue(std::move(value)); }
    template <class U = T>
    requires std::is_void_v<U>
    bool trySetResult() { return state_->setValue(); }
    bool trySetException(std::exception_ptr error) { return state_->setError(std::move(error)); }
    bool trySetCanceled() { return state_->setCanceled(); }
    bool isCompleted() const { return state_->isCompleted(); }

    // co_await source.wait(ct);
    Await wait(CancellationToken token = {}, FrameTiming timing = FrameTiming::Update) const
    {
        return Await(state_, std::move(token), timing);
    }
    // The same as a Task (for whenAny / whenAll or to store).
    Task<T> task(CancellationToken token = {}) const { return awaitState(state_, std::move(token)); }

private:
    static Task<T> awaitState(std::shared_ptr<State> state, CancellationToken token)
    {
        co_return co_await Await(std::move(state), std::move(token), FrameTiming::Update);
    }

    std::shared_ptr<State> state_;
};

}  // namespace platform
