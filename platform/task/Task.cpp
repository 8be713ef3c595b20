/*
 * Keeps the bookkeeping behind a coroutine's promise: its owner, whoever waits for it, and its
 * last step. The parent links set by awaitedBy and listenedBy form a chain that stopRequested and
 * context climb, so a stop or a destroyed owner higher up reaches the tasks below. At the end,
 * finish turns to the listener, then the continuation, then the detached case, and stops at the
 * first that applies.
 */
#include "platform/task/Task.hpp"

#include <iostream>

namespace platform::detail {

namespace {
void report(const std::exception_ptr& error, AppContext* context) noexcept
{
    if (!error || isCancellation(error)) return;
    const std::string line = "Unhandled exception in a task: " + describeException(error);
    try {
        if (context != nullptr) {
            context->log().error(line);
        } else {
            std::cerr << line << '\n';
        }
    } catch (...) {
        // Reporting must never end the process.
    }
}
}  // namespace

TaskPromiseBase::TaskPromiseBase() noexcept : context_(AppContext::tryCurrent()) {}

void TaskPromiseBase::bindOwner(const Component& owner) noexcept
{
    // lock() gives null while no shared_ptr holds the component yet, as inside its constructor;
    // the task then runs without an owner.
    auto self = std::const_pointer_cast<SceneEntity>(owner.weak_from_this().lock());
    if (!self) return;
    owner_ = std::static_pointer_cast<Component>(self);
    try {
        context_ = &owner.context();
    } catch (...) {
        owner_.reset();
    }
}

bool TaskPromiseBase::stopRequested() const noexcept
{
    for (const TaskPromiseBase* p = this; p != nullptr; p = p->parent_) {
        if (p->stop_) return true;
        if (p->owner_ && !p->owner_->alive()) return true;
    }
    return false;
}

AppContext* TaskPromiseBase::context() const noexcept
{
    // An owner anywhere up the chain takes precedence over the context this task recorded when it
    // started.
    for (const TaskPromiseBase* p = this; p != nullptr; p = p->parent_)
        if (p->owner_) return p->context_;
    if (context_ != nullptr) return context_;
    for (const TaskPromiseBase* p = parent_; p != nullptr; p = p->parent_)
        if (p->context_ != nullptr) return p->context_;
    return AppContext::tryCurrent();
}

void TaskPromiseBase::awaitedBy(TaskPromiseBase& parent, std::coroutine_handle<> continuation)
{
    if (continuation_ || listener_ != nullptr)
        throw std::logic_error("a Task can be awaited by one coroutine at a time");
    parent_ = &parent;
    continuation_ = continuation;
}

void TaskPromiseBase::detach() noexcept
{
    detached_ = true;
    listener_ = nullptr;
}

std::coroutine_handle<> TaskPromiseBase::finish(std::coroutine_handle<> self) noexcept
{
    finished_ = true;
    // The owner's memory must outlive this frame's last step; the phone frees it at
    // the end of the frame (the owner may hold the Task that owns this frame).
    if (owner_) {
        AppContext* where = context_;
        auto owner = std::move(owner_);
        if (where != nullptr) where->retire(std::move(owner));
    }
    if (listener_ != nullptr) {
        // Cleared before the call, because childDone may destroy this frame and no member can be
        // touched afterwards.
        TaskListener* listener = std::exchange(listener_, nullptr);
        listener->childDone(*this);  // may destroy this frame
        return std::noop_coroutine();
    }
    // Returning the handle lets the waiter resume without nesting a resume() call here.
    if (continuation_) return continuation_;
    if (detached_) {
        report(error_, context());
        // No Task holds a detached frame, so it frees itself, after the report has read the error
        // stored in it.
        self.destroy();
    }
    // Nobody waits yet: the Task still holds the finished frame and destroys it in release().
    return std::noop_coroutine();
}

void TaskPromiseBase::reportUnobserved() noexcept
{
    if (!observed_) report(error_, context());
}

}  // namespace platform::detail
