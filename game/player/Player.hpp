#pragma once
// Whoever answers the turn loop's "your move": the local user through taps,
// the online opponent through the room, or the engine.

#include "platform/task/CancellationToken.hpp"
#include "platform/task/Task.hpp"

namespace GameMain::GameProcess::Players {

class Player {
public:
    virtual ~Player() = default;
    // Once, when the scene begins to run.
    virtual void Initialize() = 0;
    virtual void TurnStart() = 0;
    // The square index (x + 8y), or -1 when someone else has already applied the move.
    virtual platform::Task<int> GetPutPosition(platform::CancellationToken token) = 0;
    virtual void TurnEnd() = 0;
    // A tap on a square while this player's move is awaited.
    virtual bool CheckCanPutPosition(int position) = 0;
};

}  // namespace GameMain::GameProcess::Players
