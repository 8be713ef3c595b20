#pragma once
// The user's server rating fetched at the end of a game, before the game's
// result counts. Every failure gives -1 and the game goes on: no reply, a
// reply that is not a success, and a profile whose numbers do not convert
// (which would otherwise end the finish process and lose the result).

#include "platform/task/CancellationToken.hpp"
#include "platform/task/Task.hpp"

namespace GameMain::GameProcess::OutGame {

platform::Task<float> FetchRateWhenBattleFinished(platform::CancellationToken token);

}  // namespace GameMain::GameProcess::OutGame
