#pragma once
// On the camera object: fits the camera's orthographic size once to the
// screen's proportions, so that the visible width stays that of the 9:16
// layout (a taller screen sees more above and below, a wider one less). The UI
// canvas is fitted separately and whole (platform/ui CanvasFit).
#include "platform/runtime/Component.hpp"

namespace Utility {

class FitAspectCamera : public platform::Component {
public:
    static constexpr float ReferenceAspect = 0.5625f;  // 9:16

    void Run();
    bool IsFit() const { return _isFit; }

protected:
    void onCreate() override;

private:
    bool _isFit = false;
};

}  // namespace Utility
