/*
 * Animates the disc of one cell whenever its grid state changes. Bind supplies the cell, picture
 * and shared sound, and onStart subscribes to the state. OnState then compares the new state with
 * the last one shown to choose between growing in, turning over and no animation.
 */
#include "game/scene/StoneAnimator.hpp"

#include "game/settings/GameEnvironment.hpp"
#include "platform/runtime/AppContext.hpp"
#include "platform/ui/RectTransform.hpp"

#include <algorithm>
#include <string>

namespace GameMain::Scene {

// Must run before onStart, which does nothing without a cell. Cell and picture are kept as plain
// pointers and must outlive their use here.
void StoneAnimator::Bind(const GridInfo& cell, platform::Image& stone, std::shared_ptr<FlipSound> flipSound)
{
    _cell = &cell;
    _stone = &stone;
    _flipSound = std::move(flipSound);
}

void StoneAnimator::onStart()
{
    // After the touch grid's own binding, so the flip frames win over its final sprite.
    if (_cell == nullptr) return;
    // Takes over the present state, so discs already on the board are not animated.
    _shown = _cell->State();
    _cell->OnStateChanged().subscribe([this](const GridState& state) { OnState(state); }).addTo(*this);
}

void StoneAnimator::OnState(GridState state)
{
    const GridState before = _shown;
    _shown = state;
    if (_stone == nullptr || !alive()) return;
    // A change may arrive in mid-animation: the old tween stops, and the scale returns to 1
    // because an unfinished placing leaves the disc small.
    _tween.kill();
    platform::RectTransform& rect = platform::rectOf(_stone->sceneObject());
    rect.scale = {1.0f, 1.0f};
    if (state == GridState::None || before == state) return;  // a restart clears at once

    if (before == GridState::None) {
        _progress = 0.0f;
        rect.scale = {0.0f, 0.0f};
        // OutBack overshoots, so the scale passes 1 briefly before settling.
        _tween = platform::tweenTo<float>(
                     *this, [this] { return _progress; },
                     [this](const float& p) {
                         _progress = p;
                         platform::rectOf(_stone->sceneObject()).scale = {p, p};
                     },
                     1.0f, PlaceSeconds)
                     .setEase(platform::Ease::OutBack);
        return;
    }

    PlayFlipSound();
    // Frame 0 shows black, the last white: black to white runs forwards, white to black backwards.
    const bool toWhite = state == GridState::White;
    const GridState target = state;
    _progress = 0.0f;
    const auto frameAt = [toWhite](float p) {
        // Rounds to the nearest of the 7 frames: p = 0.25 gives step 2, shown as frame 2 towards
        // white and 4 towards black.
        const int step = std::clamp(static_cast<int>(p * (FlipFrames - 1) + 0.5f), 0, FlipFrames - 1);
        return toWhite ? step : FlipFrames - 1 - step;
    };
    _stone->setSprite(platform::Sprite("disc_flip_" + std::to_string(frameAt(0.0f))));
    _tween = platform::tweenTo<float>(
                 *this, [this] { return _progress; },
                 [this, frameAt](const float& p) {
                     _progress = p;
                     _stone->setSprite(platform::Sprite("disc_flip_" + std::to_string(frameAt(p))));
                 },
                 1.0f, FlipSeconds)
                 .onComplete([this, target] {
                     // Replaces the last flip frame with the plain disc.
                     _stone->setSprite(platform::Sprite(target == GridState::White ? "disc_white" : "disc_black"));
                 });
}

void StoneAnimator::PlayFlipSound()
{
    if (!_flipSound || _flipSound->source == nullptr) return;
    const std::uint64_t frame = context().clock().frameCount();
    // When five discs flip in one frame, the first animator claims the frame and the other four
    // return here.
    if (_flipSound->lastFrame == frame) return;
    _flipSound->lastFrame = frame;
    if (SetUpApp::GameEnvironment::instance()->canPlaySound()) _flipSound->source->play();
}

}  // namespace GameMain::Scene
