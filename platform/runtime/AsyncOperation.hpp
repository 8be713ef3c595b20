#pragma once
// A scene load or unload in progress. A load's progress runs from 0 to 0.9 over the
// scene's load duration (unscaled frame time) and stops there while activation is
// held back; once activation is allowed the scene's objects are created, progress
// becomes 1 and isDone() true, and the completion callbacks run right then, in the
// scene step of that frame, so an awaiting flow continues before any new object's
// onStart (the next frame).
#include <functional>
#include <memory>

namespace platform {

class SceneManager;

class AsyncOperation {
public:
    AsyncOperation() = default;

    bool valid() const { return state_ != nullptr; }
    float progress() const;
    bool isDone() const;
    bool allowSceneActivation() const;
    void setAllowSceneActivation(bool allow);
    // Runs at completion (at once if already done).
    void onCompleted(std::function<void()> callback) const;
    // A held-back load dropped by a later plain load never completes.
    bool discarded() const;

private:
    friend class SceneManager;
    struct State;
    explicit AsyncOperation(std::shared_ptr<State> state) : state_(std::move(state)) {}
    std::shared_ptr<State> state_;
};

}  // namespace platform
