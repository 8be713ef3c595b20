#pragma once

// The rating rule of a rated match. The server applies it to both players when a result is
// saved, and the result screen checks the server's figure against it, so both call this one
// function. It works in 32-bit floats throughout so that the two sides agree to the bit.

namespace Rating {

// The rating of a player after the match: the gain when won, else the loss (a draw counts as
// not won), is max(1, 16 + 0.04 x the rating difference in the winner's disfavour).
float RateAfterMatch(float beforeRate, float otherBeforeRate, bool won);

}  // namespace Rating
