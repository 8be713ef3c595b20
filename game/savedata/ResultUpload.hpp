#pragma once
// One finished game's upload to the REST server, shared by the after-game
// work and the re-send of buffered results. Each game carries an id made
// once when it ends; the server answers a repeated id with its first
// answer, so a result sent again (after a lost reply or a kill) is never
// counted twice.

#include "game/record/MatchRecorder.hpp"
#include "platform/task/CancellationToken.hpp"
#include "platform/task/Task.hpp"

#include <cstdint>
#include <optional>
#include <string>

namespace SaveData {

struct ResultUpload {
    std::string blackUuid;
    std::string whiteUuid;
    std::string record;  // the move string
    std::int32_t result = -1;  // the winner's result code
    std::string gameId;
};

// The upload of a game that the user (stored "uuid") played against otherUuid;
// a winner outside Black, White and None raises ArgumentOutOfRangeError.
ResultUpload MakeResultUpload(const PlayRecord::MatchRecorder& recorder, const std::string& otherUuid,
                              std::string gameId);

enum class SendOutcome {
    Accepted,
    // The server answered that it will never take it (a game id or move string it refuses,
    // a request too large).
    Refused,
    // Anything that may go another time: no answer, an HTTP error, a throttle, a cancellation.
    Failed,
};

struct UploadAnswer {
    SendOutcome outcome = SendOutcome::Failed;
    // Once accepted, the game the server keeps under the upload's id: another phone's result
    // when that was stored first. Empty when the server does not say.
    std::optional<GridState> keptWinner;
    std::string keptRecord;
};

platform::Task<UploadAnswer> UploadResult(ResultUpload upload, platform::CancellationToken token);

platform::Task<SendOutcome> SendResult(ResultUpload upload, platform::CancellationToken token);

// A new random game id: 32 hexadecimal digits.
std::string NewGameId();

}  // namespace SaveData
