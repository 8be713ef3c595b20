/*
 * Waits on several tasks by registering one listener with each unfinished child, then collects
 * their outcomes. await_ready takes the snapshot that suspend and childDone work from, so it has
 * to run first. The waiting coroutine resumes on the first finish or on the last, depending on
 * all_.
 */
#include "platform/task/WhenAny.hpp"

namespace platform {

namespace detail {

ChildrenAwaiter::ChildrenAwaiter(std::vector<TaskPromiseBase*> children, bool all)
    : children_(std::move(children)), finished_(children_.size(), false), all_(all)
{}

bool ChildrenAwaiter::await_ready() noexcept
{
    remaining_ = 0;
    for (std::size_t i = 0; i < children_.size(); ++i) {
        finished_[i] = children_[i]->finished();
        if (!finished_[i]) {
            ++remaining_;
        } else if (first_ == static_cast<std::size_t>(-1)) {
            // Among children already finished, the lowest index wins: if 1 and 2 of three are
            // done, first_ is 1.
            first_ = i;
        }
    }
    return all_ ? remaining_ == 0 : first_ != static_cast<std::size_t>(-1);
}

void ChildrenAwaiter::suspend(TaskPromiseBase& awaiting, std::coroutine_handle<> handle) noexcept
{
    handle_ = handle;
    for (std::size_t i = 0; i < children_.size(); ++i)
        if (!finished_[i]) children_[i]->listenedBy(*this, awaiting);
}

void ChildrenAwaiter::childDone(TaskPromiseBase& child) noexcept
{
    std::size_t index = 0;
    while (index < children_.size() && children_[index] != &child) ++index;
    if (index == children_.size() || finished_[index]) return;
    finished_[index] = true;
    --remaining_;
    if (first_ == static_cast<std::size_t>(-1)) first_ = index;
    // Resuming may end the co_await expression and this awaiter with it, so no member is used
    // afterwards.
    if (!all_ || remaining_ == 0) handle_.resume();
}

std::size_t ChildrenAwaiter::await_resume() noexcept
{
    // Children still running would otherwise keep a pointer to this awaiter after it is gone.
    for (std::size_t i = 0; i < children_.size(); ++i)
        if (!finished_[i]) children_[i]->releaseListener();
    return first_;
}

}  // namespace detail

Task<std::size_t> whenAny(std::vector<Task<void>> tasks)
{
    if (tasks.empty()) throw std::invalid_argument("whenAny of no tasks");
    const std::size_t winner = co_await detail::ChildrenAwaiter(detail::promisesOf(tasks), false);
    Task<void> won = std::move(tasks[winner]);
    detail::cancelLosers(tasks, winner);
    // The winner has finished, so this does not suspend; it rethrows the winner's error, if it has
    // one.
    co_await std::move(won);
    co_return winner;
}

Task<void> whenAll(std::vector<Task<void>> tasks)
{
    if (!tasks.empty()) co_await detail::ChildrenAwaiter(detail::promisesOf(tasks), true);
    // Each task is finished by now. The first failure leaves the loop, and errors of later tasks
    // are logged when the vector drops them.
    for (auto& t : tasks) co_await std::move(t);
}

}  // namespace platform
