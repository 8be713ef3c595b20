#pragma once
// The checks the result screen runs after an online or bot match: the rating
// the server reports and the recorded game against what the client expects.
// Each disagreement goes to analytics; nothing the user sees changes.
// Ratings are floats, -1 standing for one that could not be fetched; a
// rating that is not a finite number is taken the same way.

#include "game/record/MatchRecorder.hpp"

namespace Result::ValidateAnalytics {

class ResultValidate {
public:
    explicit ResultValidate(bool isForceFinished);

    // True when every check passed; with a missing rating only a warning.
    bool ValidateRate(const PlayRecord::MatchRecorder& recorder, float beforeRate, float otherBeforeRate,
                      float beforeRateWhenBattleFinished, float afterRate) const;
    // True when the moves replay and the recorded winner has more discs; after
    // a forced finish the winner need not follow the discs, so true unchecked.
    bool ValidateRecord(const PlayRecord::MatchRecorder& recorder) const;

private:
    bool _isForceFinished;
};

}  // namespace Result::ValidateAnalytics
