#pragma once
// The rating before and after an online or bot match. A change is played
// once: 0.5 s after the result the texts appear, the change ("+16" or "-12")
// flies into the new rating (or out of it on a loss) and fades, and the new
// rating counts from the old value to the new one in 1 s while it grows
// (gain) or shrinks (loss). An unknown new rating shows "----".

#include "platform/runtime/Component.hpp"
#include "platform/tween/Tween.hpp"
#include "platform/ui/Graphic.hpp"

#include <string>

namespace Result::View {

class RateView : public platform::Component {
public:
    static constexpr const char* UnknownRate = "----";
    static constexpr double StartDelay = 0.5;
    static constexpr float GainScale = 1.3f;
    static constexpr float LossScale = 0.8f;

    void SetTexts(platform::Text& beforeRateText, platform::Text& afterRateText, platform::Text& addRateEffectText);

    void Output(float beforeRate, float afterRate);

    // Rounded half away from zero; a value that is not finite counts as unknown (-1).
    static int RoundRate(float rate);
    // Digits only, a minus sign for negatives.
    static std::string Format(int rate);
    static std::string ChangeText(int change);

    bool Animating() const { return _proceedSequence.isActive(); }

protected:
    void onCreate() override;
    void onDestroy() override;

private:
    void BuildSequence(int before, int after);
    void ShowTexts(bool withChange);

    platform::Text* _beforeRateText = nullptr;
    platform::Text* _afterRateText = nullptr;
    platform::Text* _addRateEffectText = nullptr;
    platform::Sequence _proceedSequence;
};

}  // namespace Result::View
