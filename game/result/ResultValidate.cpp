/*
 * Checks a finished match and reports disagreements as analytics events. ValidateRate compares the
 * given ratings with each other and with the rating rule, while ValidateRecord replays the moves
 * on a fresh board and compares the winner. The rate checks carry on after a mismatch, so one
 * match can send several events; the record check stops at its first. Neither corrects the record;
 * the caller gets only true or false.
 */
#include "game/result/ResultValidate.hpp"

#include "foundation/AnalyticsParameterSender.hpp"
#include "foundation/PrefsKey.hpp"
#include "game/board/GameBoard.hpp"
#include "game/rating/RatingRule.hpp"
#include "platform/runtime/AppContext.hpp"
#include "platform/storage/PhoneStorage.hpp"

#include <charconv>
#include <cmath>
#include <string>

namespace Result::ValidateAnalytics {

namespace {

using platform::AnalyticsParameter;

std::string RateText(float value)
{
    // to_chars writes the shortest text that reads back as the same float, which fits well within
    // 32 characters.
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

bool Unusable(float rate)
{
    // NaN is not less than 0, so the sign test alone would let it through. Zero is accepted.
    return !std::isfinite(rate) || rate < 0.0f;
}

std::string HappenUser()
{
    return platform::PhoneStorage::current().preferences().getString(PrefsKey::UuidKey, "");
}

void SendWithHappenUser(const char* eventName)
{
    AnalyticsParameterSender sender(eventName);
    sender.AddParameter(AnalyticsParameter::text("HappenUser", HappenUser()));
    sender.Send();
}

}  // namespace

ResultValidate::ResultValidate(bool isForceFinished) : _isForceFinished(isForceFinished) {}

bool ResultValidate::ValidateRate(const PlayRecord::MatchRecorder& recorder, float beforeRate, float otherBeforeRate,
                                  float beforeRateWhenBattleFinished, float afterRate) const
{
    // Without four usable ratings no comparison means anything, so this logs and fails without
    // sending an event.
    if (Unusable(beforeRateWhenBattleFinished) || Unusable(otherBeforeRate) || Unusable(beforeRate) ||
        Unusable(afterRate)) {
        platform::AppContext::current().log().warning(
            "レート値がマイナスです。 beforeRate:" + RateText(beforeRate) + ", afterRate:" + RateText(afterRate) +
            ", otherBeforeRate:" + RateText(otherBeforeRate) +
            ", beforeRateWhenBattleFinished:" + RateText(beforeRateWhenBattleFinished));
        return false;
    }

    const auto& record = recorder.RecordData();
    // A draw counts as not won, which is also what RateAfterMatch expects.
    const bool won = recorder.MyColor() == record.winnerColor();
    bool passed = true;

    // An unchanged rating after a win passes this test, though the rule comparison below can still
    // fail it.
    if (won && beforeRate > afterRate) {
        AnalyticsParameterSender sender("RateDownWhenWin");
        sender.AddParameter(AnalyticsParameter::text("HappenUser", HappenUser()));
        sender.AddParameter(AnalyticsParameter::text("MatchUser", record.otherUuid()));
        sender.AddParameter(AnalyticsParameter::number("BeforeRate", beforeRate));
        sender.AddParameter(AnalyticsParameter::number("AfterRate", afterRate));
        sender.Send();
        passed = false;
    }

    // The bound is strict: 1500 against 1500.5 passes, 1500 against 1501 does not.
    if (!(std::fabs(beforeRate - beforeRateWhenBattleFinished) < 1.0f)) {
        SendWithHappenUser("BeforeRateMismatch");
        passed = false;
    }

    // The expectation starts from beforeRate, not from the rating fetched at the end. A win from
    // 1500 over 1600 expects 1520, so 1520.5 passes and 1521 fails.
    const float expected = Rating::RateAfterMatch(beforeRate, otherBeforeRate, won);
    if (!(std::fabs(expected - afterRate) < 1.0f)) {
        SendWithHappenUser("AfterRateMismatch");
        passed = false;
    }
    return passed;
}

bool ResultValidate::ValidateRecord(const PlayRecord::MatchRecorder& recorder) const
{
    // The winner of a force-finished game need not follow from its discs, so the replay is
    // skipped.
    if (_isForceFinished) return true;
    const auto& record = recorder.RecordData();
    GameBoard board;
    std::vector<GridPoint> flipped;
    for (const auto& move : record.PutLogList()) {
        // Each move is replayed with its recorded colour, so passes need no handling. The flips
        // found here are not compared with the recorded ones.
        if (!board.PutGrid(move.point(), move.putColor(), flipped)) {
            AnalyticsParameterSender("BrokenRecordInMatch").Send();
            return false;
        }
    }
    // The winner must be the side the board reports as ahead after the last recorded move.
    if (record.winnerColor() == board.GetAdvantageSide()) return true;
    SendWithHappenUser("WinnerMisMatchByBoard");
    return false;
}

}  // namespace Result::ValidateAnalytics
