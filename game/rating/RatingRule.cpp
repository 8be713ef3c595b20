/*
 * Moves a rating by one change computed from the winner's disadvantage.
 */
#include "game/rating/RatingRule.hpp"

#include <algorithm>

namespace Rating {

float RateAfterMatch(float beforeRate, float otherBeforeRate, bool won)
{
    const float difference = won ? otherBeforeRate - beforeRate : beforeRate - otherBeforeRate;
    // Beating 1600 from 1500 gains 16 + 4 = 20; beating 1000 from 1500 would give -4, so the floor
    // makes it 1.
    const float change = std::max(1.0f, 16.0f + 0.04f * difference);
    return won ? beforeRate + change : beforeRate - change;
}

}  // namespace Rating
