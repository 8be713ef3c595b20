#pragma once
// The result upload of the two online kinds (a match against a person, and
// the bot match). The result is entered in the unsent-result buffer before
// the upload starts and leaves it only when the server accepted it, so a
// failed, cancelled or interrupted upload (even a killed app) keeps the
// game for the next re-send. A game is uploaded at most once per process:
// a second finish of the same game answers the first upload's outcome.
// When the server keeps another result under the game's id (the other
// phone's, stored first), the game's record takes that one.

#include "game/record/MatchRecorder.hpp"
#include "platform/task/CancellationToken.hpp"
#include "platform/task/Task.hpp"

#include <optional>
#include <string>

namespace GameMain::GameProcess::OutGame {

class ShareProcessByMode {
public:
    // True when the server accepted the result.
    platform::Task<bool> SendBattleResult(PlayRecord::MatchRecorder recorder, platform::CancellationToken token);

    // The id to send instead of a new one (an online match's id, the same on
    // both phones); empty: a new id at the first upload.
    void UseGameId(std::string gameId)
    {
        if (!_outcome && !_sending) _presetGameId = std::move(gameId);
    }

    // The id sent with this game's result; empty before the first upload.
    const std::string& GameId() const { return _gameId; }

private:
    std::string _gameId;
    std::string _presetGameId;
    std::optional<bool> _outcome;
    bool _sending = false;
};

}  // namespace GameMain::GameProcess::OutGame
