#pragma once
// Task<T>: a C++20 coroutine, the awaitable of the game code.
//
// - It starts eagerly: calling the coroutine runs its body at once, up to its first
//   real suspension. Awaiting a finished task continues at once.
// - A coroutine that is a member function of a Component (or whose first parameter
//   is a Component) is owned by that component: it keeps the component's memory
//   while it runs, and once the component is destroyed every await in it, and in the
//   tasks it awaits, ends with an OperationCanceledException instead of continuing.
// - cancel() asks the same of a task from outside (when-any cancels its losers).
// - Dropping a Task that has not finished lets it run on alone ("forgotten"), as does
//   forget(). When a forgotten task ends with an error, the error is logged to its
//   phone's log; a cancellation is dropped; the process never ends because of it.
//   A finished task whose error nobody read is logged the same way when dropped.
// Everything here runs on the phone's main thread; only TaskCompletionSource may be
// completed from other threads.
#include <concepts>
#include <coroutine>
#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>

#include "platform/runtime/AppContext.hpp"
#include "platform/runtime/Component.hpp"
#include "platform/task/OperationCanceledException.hpp"

namespace platform {

template <class T = void>
class Task;

namespace detail {

class TaskPromiseBase;

// Watches child tasks (when-any, when-all): told when one finishes, instead of a
// continuation being resumed.
class TaskListener {
public:
    virtual void childDone(TaskPromiseBase& child) noexcept = 0;

protected:
    ~TaskListener() = default;
};

class TaskPromiseBase {
public:
    TaskPromiseBase() noexcept;
    template <class Self, class... Args>
    requires std::derived_from<std::remove_cvref_t<Self>, Component>
    explicit TaskPromiseBase(Self& self, Args&... /*rest*/) noexcept : TaskPromiseBase() { bindOwner(self); }
    TaskPromiseBase(const TaskPromiseBase&) = delete;
    TaskPromiseBase& operator=(const TaskPromiseBase&) = delete;

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        template <class P>
        std::coroutine_handle<> await_suspend(std::coroutine_handle<P> self) noexcept
        {
            return self.promise().finish(self);
        }
        void await_resume() const noexcept {}
    };

    std::suspend_never initial_suspend() const noexcept { return {}; }
    FinalAwaiter final_suspend() const noexcept { return {}; }
    void unhandled_exception() noexcept { error_ = std::current_exception(); }

    // True when this task or one awaiting it was cancelled, or its owner is destroyed.
    bool stopRequested() const noexcept;
    void requestStop() noexcept { stop_ = true; }
    // The phone it runs on: its owner's, else that of a task awaiting it, else the
    // one current where it started, else the one current now.
    AppContext* context() const noexcept;

    bool finished() const noexcept { return finished_; }
    bool failed() const noexcept { return error_ != nullptr; }
    bool canceled() const noexcept { return error_ != nullptr && isCancellation(error_); }
    void rethrowIfFailed()
    {
        observed_ = true;
        if (error_) std::rethrow_exception(error_);
    }

    // Plumbing for Task, its awaiter and the listeners.
    void awaitedBy(TaskPromiseBase& parent, std::coroutine_handle<> continuation);
    void releaseAwaiter() noexcept
    {
        parent_ = nullptr;
        continuation_ = nullptr;
    }
    void listenedBy(TaskListener& listener, TaskPromiseBase& parent) noexcept
    {
        listener_ = &listener;
        parent_ = &parent;
    }
    void releaseListener() noexcept
    {
        listener_ = nullptr;
        parent_ = nullptr;
    }
    void detach() noexcept;
    // The final step: hands over to whoever waits, or frees a forgotten task.
    std::coroutine_handle<> finish(std::coroutine_handle<> self) noexcept;
    // A finished task's unread error, when its Task goes away.
    void reportUnobserved() noexcept;

private:
    void bindOwner(const Component& owner) noexcept;

    std::coroutine_handle<> continuation_;
    TaskPromiseBase* parent_ = nullptr;
    TaskListener* listener_ = nullptr;
    std::exception_ptr error_;
    std::shared_ptr<Component> owner_;
    AppContext* context_;
    bool stop_ = false;
    bool finished_ = false;
    bool detached_ = false;
    bool observed_ = false;
};

template <class T>
class TaskPromise final : public TaskPromiseBase {
public:
    using TaskPromiseBase::TaskPromiseBase;
    Task<T> get_return_object() noexcept;
    template <class U>
    requires std::convertible_to<U&&, T>
    void return_value(U&& value) { value_.emplace(std::forward<U>(value)); }
    T take()
    {
        rethrowIfFailed();
        return std::move(*value_);
    }
    T copy()
    {
        rethrowIfFailed();
        return *value_;
    }

private:
    std::optional<T> value_;
};

template <>
class TaskPromise<void> final : public TaskPromiseBase {
public:
    using TaskPromiseBase::TaskPromiseBase;
    Task<void> get_return_object() noexcept;
    void return_void() const noexcept {}
    void take() { rethrowIfFailed(); }
    void copy() { rethrowIfFailed(); }
};

template <class T, bool Move>
class TaskAwaiter {
public:
    explicit TaskAwaiter(std::coroutine_handle<TaskPromise<T>> child) : child_(child) {}
    bool await_ready() const noexcept { return !child_ || child_.done(); }
    template <class P>
    void await_suspend(std::coroutine_handle<P> awaiting)
    {
        static_assert(std::is_base_of_v<TaskPromiseBase, P>, "a Task can only be awaited inside a Task");
        awaiting_ = &awaiting.promise();
        child_.promise().awaitedBy(*awaiting_, awaiting);
    }
    T await_resume()
    {
        if (!child_) throw std::logic_error("awaiting an empty Task");
        auto& child = child_.promise();
        child.releaseAwaiter();
        if (awaiting_ != nullptr && awaiting_->stopRequested()) {
            if (child.failed()) child.rethrowIfFailed();
            throw OperationCanceledException();
        }
        if constexpr (Move) {
            return child.take();
        } else {
            return child.copy();
        }
    }

private:
    std::coroutine_handle<TaskPromise<T>> child_;
    TaskPromiseBase* awaiting_ = nullptr;
};

}  // namespace detail

template <class T>
class [[nodiscard]] Task {
public:
    using promise_type = detail::TaskPromise<T>;
    using value_type = T;

    Task() = default;
    Task(Task&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Task& operator=(Task&& other) noexcept
    {
        if (this != &other) {
            release();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task() { release(); }

    bool valid() const noexcept { return static_cast<bool>(handle_); }
    bool isCompleted() const noexcept { return handle_ && handle_.done(); }
    bool isFaulted() const noexcept { return isCompleted() && handle_.promise().failed() && !isCanceled(); }
    bool isCanceled() const noexcept { return isCompleted() && handle_.promise().canceled(); }
    bool isCompletedSuccessfully() const noexcept { return isCompleted() && !handle_.promise().failed(); }

    // Ends the task's current await (and those of tasks it awaits) with a cancellation
    // the next time it is polled.
    void cancel() noexcept
    {
        if (handle_ && !handle_.done()) handle_.promise().requestStop();
    }

    // Lets the task run on alone; see the header comment.
    void forget() && { release(); }

    // A finished task's result; rethrows its error. Throws std::logic_error when it
    // has not finished.
    T result()
    {
        if (!isCompleted()) throw std::logic_error("Task::result on a task that has not finished");
        return handle_.promise().copy();
    }

    auto operator co_await() && noexcept { return detail::TaskAwaiter<T, true>(handle_); }
    auto operator co_await() & noexcept { return detail::TaskAwaiter<T, false>(handle_); }

    // For when-any / when-all.
    detail::TaskPromise<T>* promise() const noexcept { return handle_ ? &handle_.promise() : nullptr; }

private:
    friend class detail::TaskPromise<T>;
    explicit Task(std::coroutine_handle<promise_type> handle) noexcept : handle_(handle) {}

    void release() noexcept
    {
        if (!handle_) return;
        auto handle = std::exchange(handle_, {});
        if (handle.done()) {
            handle.promise().reportUnobserved();
            handle.destroy();
        } else {
            handle.promise().detach();
        }
    }

    std::coroutine_handle<promise_type> handle_;
};

namespace detail {
template <class T>
Task<T> TaskPromise<T>::get_return_object() noexcept
{
    return Task<T>(std::coroutine_handle<TaskPromise<T>>::from_promise(*this));
}
inline Task<void> TaskPromise<void>::get_return_object() noexcept
{
    return Task<void>(std::coroutine_handle<TaskPromise<void>>::from_promise(*this));
}
}  // namespace detail

// A task that has already finished.
inline Task<void> completedTask()
{
    co_return;
}
template <class T>
Task<T> fromResult(T value)
{
    co_return value;
}

}  // namespace platform
