/*
 * Maps linear progress to eased progress with one closed formula per curve. Progress is clamped to
 * 0..1 first, and s shapes only the Back curves, which for positive s overshoot that range on the
 * way.
 */
#include "platform/tween/Ease.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform {

float evaluateEase(Ease ease, float t, float s)
{
    t = std::clamp(t, 0.0f, 1.0f);
    constexpr float pi = std::numbers::pi_v<float>;
    switch (ease) {
    case Ease::Linear: return t;
    case Ease::InSine: return 1.0f - std::cos(t * pi / 2.0f);
    case Ease::OutSine: return std::sin(t * pi / 2.0f);
    case Ease::InOutSine: return -(std::cos(pi * t) - 1.0f) / 2.0f;
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return 1.0f - (1.0f - t) * (1.0f - t);
    // The halves meet at 0.5: t = 0.25 gives 0.125, and t = 0.75 gives 1 - 0.25 / 2 = 0.875.
    case Ease::InOutQuad: return t < 0.5f ? 2.0f * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 2.0f) / 2.0f;
    case Ease::InCubic: return t * t * t;
    case Ease::OutCubic: {
        const float u = t - 1.0f;
        return u * u * u + 1.0f;
    }
    case Ease::InOutCubic: return t < 0.5f ? 4.0f * t * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 3.0f) / 2.0f;
    // Negative while t < s / (s + 1): s = 1 and t = 0.25 give 0.0625 * (0.5 - 1) = -0.03125.
    case Ease::InBack: return t * t * ((s + 1.0f) * t - s);
    case Ease::OutBack: {
        const float u = t - 1.0f;
        return u * u * ((s + 1.0f) * u + s) + 1.0f;
    }
    case Ease::InOutBack: {
        const float k = s * 1.525f;
        if (t < 0.5f) {
            const float u = 2.0f * t;
            return u * u * ((k + 1.0f) * u - k) / 2.0f;
        }
        const float u = 2.0f * t - 2.0f;
        return (u * u * ((k + 1.0f) * u + k) + 2.0f) / 2.0f;
    }
    }
    // A value that no case handles falls back to linear.
    return t;
}

}  // namespace platform
