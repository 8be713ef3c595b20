#pragma once
// The base of what a user works: it can be made not interactable. A tap on an
// object goes to the nearest PointerClickHandler on it or its parents.

#include "platform/runtime/Component.hpp"
#include "platform/task/CancellationToken.hpp"
#include "platform/task/TaskCompletionSource.hpp"

#include <utility>
#include <vector>

namespace platform {

class PointerClickHandler {
public:
    virtual void onPointerClick() = 0;

protected:
    ~PointerClickHandler() = default;
};

class Selectable : public Component {
public:
    bool interactable() const { return _interactable; }
    void setInteractable(bool interactable) { _interactable = interactable; }

private:
    bool _interactable = true;
};

// The awaits of "the next click": each ends on the next fire(), or with its
// token. A fire with nobody waiting is lost: it is not kept for a later await.
class NextEventWaiters {
public:
    TaskCompletionSource<void>::Await next(CancellationToken token)
    {
        std::erase_if(_waiting, [](const auto& w) { return w.second.isCancellationRequested(); });
        TaskCompletionSource<void> source;
        _waiting.emplace_back(source, token);
        return source.wait(std::move(token));
    }

    void fire()
    {
        auto waiting = std::exchange(_waiting, {});
        for (auto& [source, token] : waiting) source.trySetResult();
    }

    std::size_t waiting() const { return _waiting.size(); }

private:
    std::vector<std::pair<TaskCompletionSource<void>, CancellationToken>> _waiting;
};

}  // namespace platform
