#pragma once
// Easing curves: map the linear progress 0..1 of a tween to the eased progress.
// The back curves overshoot by `overshoot` (1.70158 gives the usual 10%).
namespace platform {

enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InBack,
    OutBack,
    InOutBack,
};

inline constexpr float kDefaultOvershoot = 1.70158f;

float evaluateEase(Ease ease, float t, float overshoot = kDefaultOvershoot);

}  // namespace platform
