/*
 * Writes a player's name, record and rating into whichever text components SetSceneData was given.
 * OutPut first separates the bot, whose statistics become dashes, from other players, whose
 * profile is formatted through FormatPercent and FormatRate. Both branches prefer the combined
 * battle text and fall back to the three separate counts.
 */
#include "foundation/UserProfileView.hpp"

#include <cmath>
#include <cstdio>
#include <string>

#include "foundation/BotSettings.hpp"

namespace GenericUIParts {

namespace {

void setText(const platform::Ref<platform::Text>& text, const std::string& value)
{
    if (text) text->setText(value);
}

}  // namespace

void UserProfileView::SetSceneData(const Texts& texts)
{
    _name = platform::Ref<platform::Text>(texts.name);
    _battleText = platform::Ref<platform::Text>(texts.battleText);
    _winCount = platform::Ref<platform::Text>(texts.winCount);
    _loseCount = platform::Ref<platform::Text>(texts.loseCount);
    _evenCount = platform::Ref<platform::Text>(texts.evenCount);
    _winPercent = platform::Ref<platform::Text>(texts.winPercent);
    _rate = platform::Ref<platform::Text>(texts.rate);
}

std::string UserProfileView::FormatPercent(float percent)
{
    char buffer[64];
    // The largest finite float has 39 integer digits, so sign, point, two decimals and terminator
    // still fit in 64 bytes. 66.666 gives "66.67".
    std::snprintf(buffer, sizeof buffer, "%.2f", static_cast<double>(percent));
    return buffer;
}

std::string UserProfileView::FormatRate(float rate)
{
    // std::llround has no usable result for NaN or infinity, so these are caught first.
    if (!std::isfinite(rate)) return "0";
    return std::to_string(std::llround(static_cast<double>(rate)));
}

void UserProfileView::OutPut(const UserData& userData)
{
    setText(_name, userData.Name());
    // The bot is recognised by uuid before its profile is touched, so its profile may be null and
    // its counts are not shown.
    if (userData.Uuid() == BotSettings::Uuid) {
        if (_battleText) {
            _battleText->setText("----勝  ----敗  ----分");
        } else {
            setText(_winCount, "----勝");
            setText(_loseCount, "----敗");
            setText(_evenCount, "----分");
        }
        setText(_winPercent, "----%");
        setText(_rate, "----");
        return;
    }
    // A missing profile becomes Unknown(), which shows as zero counts, "0.00%" and "1500".
    const UserData::Profile profile = userData.UserProfile() ? *userData.UserProfile() : UserData::Profile::Unknown();
    const std::string win = std::to_string(profile.Win());
    const std::string lose = std::to_string(profile.Lose());
    const std::string even = std::to_string(profile.Even());
    if (_battleText) {
        _battleText->setText(win + "勝  " + lose + "敗  " + even + "分");
    } else {
        setText(_winCount, win + "勝");
        setText(_loseCount, lose + "敗");
        setText(_evenCount, even + "分");
    }
    setText(_winPercent, FormatPercent(profile.WinPercent()) + "%");
    setText(_rate, FormatRate(profile.Rate()));
}

}  // namespace GenericUIParts
