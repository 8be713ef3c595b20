/*
 * Grades a won game by disc count, testing the higher threshold first; a count below both earns
 * one star.
 */
#include "game/result/PracticeStars.hpp"

#include "foundation/DefineValues.hpp"

namespace GameMain::GameProcess::OutGame {

int StarsFor(int ownDiscs)
{
    if (ownDiscs >= DefineValues::Grade::ThreeStarCount) return 3;
    if (ownDiscs >= DefineValues::Grade::TwoStarCount) return 2;
    return 1;
}

}  // namespace GameMain::GameProcess::OutGame
