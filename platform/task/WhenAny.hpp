#pragma once
// whenAny: the index of the first of several tasks to finish (and its result). The
// others are cancelled and left to end on their own, so a loser's pending await (a
// later click) cannot leak into the next wait. When the winner failed, whenAny
// rethrows its error; if whenAny itself is cancelled, so are all of them.
// whenAll: waits for every task; rethrows the first error in task order.
#include <cstddef>
#include <stdexcept>
#include <utility>
#include <vector>

#include "platform/task/Task.hpp"

namespace platform {

namespace detail {

// Suspends until one (any) or all of the given tasks have finished.
class ChildrenAwaiter final : public TaskListener {
public:
    ChildrenAwaiter(std::vector<TaskPromiseBase*> children, bool all);
    bool await_ready() noexcept;
    template <class P>
    void await_suspend(std::coroutine_handle<P> awaiting) noexcept
    {
        static_assert(std::is_base_of_v<TaskPromiseBase, P>, "whenAny/whenAll can only be awaited inside a Task");
        suspend(awaiting.promise(), awaiting);
    }
    // The first finished child (in finishing order).
    std::size_t await_resume() noexcept;
    void childDone(TaskPromiseBase& child) noexcept override;

private:
    void suspend(TaskPromiseBase& awaiting, std::coroutine_handle<> handle) noexcept;
    std::vector<TaskPromiseBase*> children_;
    std::vector<bool> finished_;
    std::size_t remaining_ = 0;
    std::size_t first_ = static_cast<std::size_t>(-1);
    bool all_;
    std::coroutine_handle<> handle_;
};

template <class T>
std::vector<TaskPromiseBase*> promisesOf(const std::vector<Task<T>>& tasks)
{
    std::vector<TaskPromiseBase*> out;
    out.reserve(tasks.size());
    for (const auto& t : tasks) {
        if (!t.valid()) throw std::invalid_argument("whenAny/whenAll: an empty Task");
        out.push_back(t.promise());
    }
    return out;
}

template <class T>
void cancelLosers(std::vector<Task<T>>& tasks, std::size_t winner)
{
    for (std::size_t i = 0; i < tasks.size(); ++i) {
        if (i == winner) continue;
        tasks[i].cancel();
        std::move(tasks[i]).forget();
    }
}

}  // namespace detail

Task<std::size_t> whenAny(std::vector<Task<void>> tasks);

template <class T>
Task<std::pair<std::size_t, T>> whenAny(std::vector<Task<T>> tasks)
{
    if (tasks.empty()) throw std::invalid_argument("whenAny of no tasks");
    const std::size_t winner = co_await detail::ChildrenAwaiter(detail::promisesOf(tasks), false);
    Task<T> won = std::move(tasks[winner]);
    detail::cancelLosers(tasks, winner);
    co_return std::pair<std::size_t, T>(winner, co_await std::move(won));
}

template <class... Rest>
requires(std::is_same_v<Rest, Task<void>>&&...) Task<std::size_t> whenAny(Task<void> first, Rest... rest)
{
    std::vector<Task<void>> tasks;
    tasks.push_back(std::move(first));
    (tasks.push_back(std::move(rest)), ...);
    return whenAny(std::move(tasks));
}

Task<void> whenAll(std::vector<Task<void>> tasks);

template <class T>
Task<std::vector<T>> whenAll(std::vector<Task<T>> tasks)
{
    if (!tasks.empty()) co_await detail::ChildrenAwaiter(detail::promisesOf(tasks), true);
    std::vector<T> results;
    results.reserve(tasks.size());
    for (auto& t : tasks) results.push_back(co_await std::move(t));
    co_return results;
}

template <class... Rest>
requires(std::is_same_v<Rest, Task<void>>&&...) Task<void> whenAll(Task<void> first, Rest... rest)
{
    std::vector<Task<void>> tasks;
    tasks.push_back(std::move(first));
    (tasks.push_back(std::move(rest)), ...);
    return whenAll(std::move(tasks));
}

}  // namespace platform
