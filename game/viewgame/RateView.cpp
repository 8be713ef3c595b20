/*
 * Shows a rating change as text, animated when there is something to animate. Output rounds both
 * ratings and picks one of three displays: unchanged and unknown ratings appear at once, while a
 * real change goes to BuildSequence, which lays all the tweens on one timeline. SetTexts has to
 * come before Output, which does nothing unless all three texts are set.
 */
#include "game/viewgame/RateView.hpp"

#include "platform/runtime/SceneObject.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Theme.hpp"

#include <cmath>

namespace Result::View {

namespace {

void SetAlpha(platform::Text& text, float alpha)
{
    platform::Color color = text.color();
    color.a = alpha;
    text.setColor(color);
}

// The factor is not clamped, so an ease that leaves the 0 to 1 range, as InBack does at its start,
// carries the text a little past the end points.
platform::Vector2 Lerp(platform::Vector2 from, platform::Vector2 to, float t)
{
    return {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t};
}

}  // namespace

void RateView::SetTexts(platform::Text& beforeRateText, platform::Text& afterRateText,
                        platform::Text& addRateEffectText)
{
    _beforeRateText = &beforeRateText;
    _afterRateText = &afterRateText;
    _addRateEffectText = &addRateEffectText;
}

void RateView::onCreate()
{
    // Texts already set are hidden here and stay so until ShowTexts.
    for (platform::Text* text : {_beforeRateText, _afterRateText, _addRateEffectText})
        if (text != nullptr) text->sceneObject().setActive(false);
}

void RateView::onDestroy()
{
    // Stops the tweens, whose callbacks hold plain pointers and references to the texts.
    _proceedSequence.kill();
}

int RateView::RoundRate(float rate)
{
    // Tested first because lround has no defined result for NaN or infinity. Finite values round
    // as 1500.5 to 1501.
    if (!std::isfinite(rate)) return -1;
    return static_cast<int>(std::lround(static_cast<double>(rate)));
}

std::string RateView::Format(int rate)
{
    return std::to_string(rate);
}

std::string RateView::ChangeText(int change)
{
    return change > 0 ? "+" + std::to_string(change) : std::to_string(change);
}

// Uses the three pointers unchecked and relies on the test at the top of Output.
void RateView::ShowTexts(bool withChange)
{
    _beforeRateText->sceneObject().setActive(true);
    _afterRateText->sceneObject().setActive(true);
    _addRateEffectText->sceneObject().setActive(withChange);
}

void RateView::Output(float beforeRate, float afterRate)
{
    if (_beforeRateText == nullptr || _afterRateText == nullptr || _addRateEffectText == nullptr) return;
    const int before = RoundRate(beforeRate);
    const int after = RoundRate(afterRate);
    _beforeRateText->setText(Format(before));
    // Compared after rounding, so 1500.2 and 1500.4 both read 1500 and play no animation.
    if (after == before) {
        _afterRateText->setText(Format(after));
        ShowTexts(false);
        return;
    }
    // Without this branch an unknown rating would be played as a huge loss, counting down to -1.
    if (after == -1) {
        _afterRateText->setText(UnknownRate);
        ShowTexts(false);
        return;
    }
    // The new rating first shows the old value, because the texts appear 0.5 s before the count
    // begins.
    _afterRateText->setText(Format(before));
    BuildSequence(before, after);
}

// Times run from the start of the sequence. On a gain the change moves from 0.5 to 1.0 s, fades
// from 0.7 to 1.1 s and is then hidden; on a loss it moves and fades in from 0.5 to 1.0 s, and
// fades out by 1.5 s. The count and the scaling run from 1.0 to 2.0 s in both cases.
void RateView::BuildSequence(int before, int after)
{
    const int change = after - before;
    platform::Text* changeText = _addRateEffectText;
    platform::Text* afterText = _afterRateText;
    platform::RectTransform& changeRect = platform::rectOf(changeText->sceneObject());
    platform::RectTransform& afterRect = platform::rectOf(afterText->sceneObject());
    // Read before the loss branch below moves the change text, or its home position would be lost.
    const platform::Vector2 home = changeRect.anchoredPosition;
    const platform::Vector2 target = afterRect.anchoredPosition;
    const platform::Vector2 startScale = afterRect.scale;
    changeText->setText(ChangeText(change));
    // A gain in the win colour, a loss in the loss colour.
    platform::Color color = change > 0 ? platform::theme::win : platform::theme::lose;
    color.a = changeText->color().a;
    changeText->setColor(color);
    // A loss starts invisible on top of the new rating, ready to move out to its home position.
    if (change < 0) {
        SetAlpha(*changeText, 0.0f);
        changeRect.anchoredPosition = target;
    }

    _proceedSequence = platform::sequenceFor(*this);
    _proceedSequence.appendInterval(StartDelay);
    _proceedSequence.appendCallback([this] { ShowTexts(true); });

    // The end points are captured by value because the tweens run after this function has
    // returned.
    const auto moveTween = [this, &changeRect, home, target](bool towardAfter) {
        const platform::Vector2 from = towardAfter ? home : target;
        const platform::Vector2 to = towardAfter ? target : home;
        return platform::tweenTo<float>(
            *this, [] { return 0.0f; },
            [&changeRect, from, to](const float& p) { changeRect.anchoredPosition = Lerp(from, to, p); }, 1.0f, 0.5);
    };
    const auto fade = [this, changeText](float from, float to, double seconds) {
        return platform::tweenTo<float>(
            *this, [from] { return from; }, [changeText](const float& a) { SetAlpha(*changeText, a); }, to, seconds);
    };
    double changeLength = 0.0;
    if (change > 0) {
        _proceedSequence.insert(StartDelay, moveTween(true).setEase(platform::Ease::InBack));
        _proceedSequence.insert(StartDelay + 0.2, fade(1.0f, 0.0f, 0.4));
        changeLength = 0.6;
    } else {
        _proceedSequence.insert(StartDelay, moveTween(false).setEase(platform::Ease::OutCubic));
        _proceedSequence.insert(StartDelay, fade(0.0f, 1.0f, 0.5));
        _proceedSequence.insert(StartDelay + 0.5, fade(1.0f, 0.0f, 0.5));
        changeLength = 1.0;
    }
    _proceedSequence.insertCallback(StartDelay + changeLength,
                                    [changeText] { changeText->sceneObject().setActive(false); });

    // The moment the 0.5 s move ends, for a gain and a loss alike.
    const double countStart = StartDelay + 0.5;
    // Tween values are rounded for display: on the way from 1500 to 1516, 1507.6 shows as 1508.
    _proceedSequence.insert(
        countStart,
        platform::tweenTo<float>(
            *this, [before] { return static_cast<float>(before); },
            [afterText](const float& value) { afterText->setText(Format(static_cast<int>(std::lround(value)))); },
            static_cast<float>(after), 1.0));
    const float endScale = change > 0 ? GainScale : LossScale;
    _proceedSequence.insert(countStart,
                            platform::tweenTo<float>(
                                *this, [] { return 0.0f; },
                                [&afterRect, startScale, endScale](const float& p) {
                                    // Scales relative to the starting size: halfway through, a
                                    // gain gives 1.15 and a loss 0.9.
                                    const float factor = 1.0f + (endScale - 1.0f) * p;
                                    afterRect.scale = {startScale.x * factor, startScale.y * factor};
                                },
                                1.0f, 1.0));
}

}  // namespace Result::View
