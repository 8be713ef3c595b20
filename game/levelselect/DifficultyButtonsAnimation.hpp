#pragma once
// The page slide of the level buttons: the pane slides one screen width out
// in half the frames, reappears as far on the other side, shows the new page
// and slides back home in the other half. A slide asked for while one runs
// is ignored. The width is the reference canvas's, so the slide is the same
// in every window.

#include "platform/runtime/Component.hpp"
#include "platform/task/CancellationToken.hpp"
#include "platform/task/Task.hpp"

#include <functional>

namespace Practice::LevelSelect {

class DifficultyButtonsAnimation : public platform::Component {
public:
    enum class MoveDirection { Left = 1, Right = -1 };
    static constexpr int DefaultMoveFrame = 30;

    void SetMoveFrame(int moveFrame) { _moveFrame = moveFrame > 1 ? moveFrame : 2; }
    bool isMoving() const { return _isMoving; }

    // Runs frame by frame; not awaited by the callers.
    void MovePane(MoveDirection direction, std::function<void()> change, platform::CancellationToken token);

protected:
    void onCreate() override;

private:
    platform::Task<void> Slide(MoveDirection direction, std::function<void()> change,
                               platform::CancellationToken token);
    void MoveBy(float dx);

    int _moveFrame = DefaultMoveFrame;
    float _moveAmount = 0.0f;
    bool _isMoving = false;
};

}  // namespace Practice::LevelSelect
