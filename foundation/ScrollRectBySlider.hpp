#pragma once
// Binds a slider (the first among the object's children) to the scroll view on the
// same object: the slider moves the list vertically, and a scroll moves the slider to
// the chosen axis value (x times y with both axes, 0 with none). Both controls notify
// only on a real change, so the pair settles instead of feeding back forever.
#include "platform/runtime/Component.hpp"
#include "platform/runtime/Ref.hpp"
#include "platform/ui/ValueControls.hpp"

class ScrollRectBySlider : public platform::Component {
public:
    ScrollRectBySlider(bool useVectorX, bool useVectorY) : _useVectorX(useVectorX), _useVectorY(useVectorY) {}

protected:
    // Throws std::logic_error without a scroll view on the object or a slider below it.
    void onCreate() override;

private:
    float AxisValue(platform::Vector2 position) const;

    bool _useVectorX;
    bool _useVectorY;
    platform::Ref<platform::ScrollView> _scrollRect;
    platform::Ref<platform::Slider> _slider;
};
