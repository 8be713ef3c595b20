#pragma once
// A gauge that fills once: from its creation the image's fill runs linearly from 0
// to 1 over _toMaxSecond of game time; when full it fires its event once and stops.

#include "platform/runtime/Component.hpp"
#include "platform/runtime/Ref.hpp"
#include "platform/ui/Graphic.hpp"

#include <functional>

namespace Result::ButtonState {

class GaugeIncrementer : public platform::Component {
public:
    // The scene data; toMaxSecond is 1 unless the scene sets another.
    void SetSceneData(platform::Image& gaugeAmount, float toMaxSecond, std::function<void()> callByFullGauge);

protected:
    void onCreate() override;
    void onUpdate() override;

private:
    platform::Ref<platform::Image> _gaugeAmount;
    float _toMaxSecond = 1.0f;
    std::function<void()> _callByFullGauge;
    bool _isIncrementStop = false;
    double _startGaugeTime = 0.0;
};

}  // namespace Result::ButtonState
