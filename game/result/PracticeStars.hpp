#pragma once
// The stars of a won practice game, from the user's discs at the end.

namespace GameMain::GameProcess::OutGame {

int StarsFor(int ownDiscs);

}  // namespace GameMain::GameProcess::OutGame
