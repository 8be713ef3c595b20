/*
 * Slides a pane out, swaps its content while it is a full width away, and slides it back in.
 * MovePane guards against overlap with a flag and starts the coroutine, which clears the flag at
 * its end.
 */
#include "game/levelselect/DifficultyButtonsAnimation.hpp"

#include "platform/runtime/SceneObject.hpp"
#include "platform/task/FrameAwaits.hpp"
#include "platform/ui/Geometry.hpp"
#include "platform/ui/RectTransform.hpp"

namespace Practice::LevelSelect {

void DifficultyButtonsAnimation::onCreate()
{
    // The division is done in integers: a canvas 1080 wide and 30 frames would give 2160 / 30 = 72
    // a frame. The step is fixed here, so SetMoveFrame belongs before onCreate.
    _moveAmount = static_cast<float>((static_cast<int>(platform::kCanvasWidth) * 2) / _moveFrame);
}

void DifficultyButtonsAnimation::MoveBy(float dx)
{
    platform::rectOf(sceneObject()).anchoredPosition.x += dx;
}

void DifficultyButtonsAnimation::MovePane(MoveDirection direction, std::function<void()> change,
                                          platform::CancellationToken token)
{
    if (_isMoving) return;
    _isMoving = true;
    Slide(direction, std::move(change), std::move(token)).forget();
}

// The callback and token are taken by value, so they live in the coroutine after MovePane has
// returned.
platform::Task<void> DifficultyButtonsAnimation::Slide(MoveDirection direction, std::function<void()> change,
                                                       platform::CancellationToken token)
{
    // Left is 1, so it moves the pane toward larger x.
    const float step = static_cast<float>(static_cast<int>(direction)) * _moveAmount;
    const int half = _moveFrame / 2;
    for (int i = 0; i < half; ++i) {
        MoveBy(step);
        co_await platform::nextFrame(token);
    }
    // With 30 frames the steps add up to 15 - 30 + 15 = 0, which needs an even frame count.
    MoveBy(-step * static_cast<float>(_moveFrame));
    if (change) change();
    for (int i = 0; i < half; ++i) {
        MoveBy(step);
        co_await platform::nextFrame(token);
    }
    _isMoving = false;
}

}  // namespace Practice::LevelSelect
