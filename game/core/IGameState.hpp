#pragma once
// What the parts below the game flow read of the running game (the board,
// the touch grid, the players, the room watchdog), and the two things they
// hand it: a tap on a square and a move the board has applied.

#include "foundation/GridState.hpp"
#include "game/core/GridPoint.hpp"
#include "platform/reactive/Observable.hpp"

#include <vector>

namespace PlayRecord {
class MatchRecorder;
}

namespace GameMain::GameProcess {

namespace Players {
class Player;
}

class IGameState {
public:
    virtual ~IGameState() = default;

    virtual GridState TurnColor() const = 0;
    virtual bool IsMyTurn() const = 0;
    // The one game-over state: true from the moment the game ends, however it ends.
    virtual bool IsFinished() const = 0;
    // A player is asked for this turn's move.
    virtual bool IsMoveAwaited() const = 0;
    // MyColor for the local player, its opposite for the opponent's, else Undefined.
    virtual GridState GetPlayerColor(const Players::Player* player) const = 0;
    virtual platform::Observable<platform::Unit> OnGameFinished() const = 0;
    virtual PlayRecord::MatchRecorder& Recorder() const = 0;

    // A tap on a square: the move of the player asked, where it may play; nothing once the game is over.
    virtual void TapSquare(int position) = 0;
    // A move the board has applied, into the game's record with this turn's number.
    virtual void RecordMove(GridPoint cell, GridState color, std::vector<GridPoint> flipped) = 0;
};

}  // namespace GameMain::GameProcess
