#pragma once
// The opponent-specific side of matchmaking: a person in the room or the bot.
// Matchmaking calls AppearOther, then (2 s later) CanPlayGame, and when that
// holds MakeGameSettings, then after the countdown LoadGameScene.

#include "foundation/UserData.hpp"
#include "platform/task/CancellationToken.hpp"
#include "platform/task/Task.hpp"

#include <string>

namespace Matching {

struct AppearOtherResult {
    // False when the opponent's profile could not be fetched or read.
    bool ok;
    // The opponent as the views show him; the empty profile when not ok.
    UserData other;
};

class IMatchProcess {
public:
    virtual ~IMatchProcess() = default;

    // Never throws for a failed or unreadable reply: that is ok false. A
    // cancellation ends the task with OperationCanceledException.
    virtual platform::Task<AppearOtherResult> AppearOther(platform::CancellationToken token) = 0;
    // Writes the game-start record (GameSettings::Create).
    virtual void MakeGameSettings(std::string otherName) = 0;
    virtual bool CanPlayGame() = 0;
    // Shows the loading overlay and starts the change to "GameMain" without
    // awaiting it. A token already cancelled starts nothing.
    virtual void LoadGameScene(platform::CancellationToken token) = 0;
};

}  // namespace Matching
