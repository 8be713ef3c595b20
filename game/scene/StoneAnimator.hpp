#pragma once
// The disc of one cell as the player sees it change: a placed disc grows in,
// a flipped one turns over through the flip frames in 0.25 s. The first flip
// of a move plays the flip sound once for the whole move.

#include "foundation/GridState.hpp"
#include "game/board/GridInfo.hpp"
#include "platform/runtime/Component.hpp"
#include "platform/tween/Tween.hpp"
#include "platform/ui/Animator.hpp"
#include "platform/ui/Graphic.hpp"

#include <cstdint>
#include <memory>

namespace GameMain::Scene {

// One per board: the flip sound and the frame it last played in.
struct FlipSound {
    platform::AudioSource* source = nullptr;
    std::uint64_t lastFrame = ~std::uint64_t{0};
};

class StoneAnimator : public platform::Component {
public:
    static constexpr double PlaceSeconds = 0.15;
    static constexpr double FlipSeconds = 0.25;
    static constexpr int FlipFrames = 7;  // disc_flip_0 (black) .. disc_flip_6 (white)

    void Bind(const GridInfo& cell, platform::Image& stone, std::shared_ptr<FlipSound> flipSound);

protected:
    void onStart() override;

private:
    void OnState(GridState state);
    void PlayFlipSound();

    const GridInfo* _cell = nullptr;
    platform::Image* _stone = nullptr;
    std::shared_ptr<FlipSound> _flipSound;
    GridState _shown = GridState::None;
    platform::Tween _tween;
    float _progress = 1.0f;
};

}  // namespace GameMain::Scene
