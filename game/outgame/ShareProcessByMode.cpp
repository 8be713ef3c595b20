/*
 * Sends a game's result once, with an entry in the unsent buffer until the server accepts it. The
 * order is: choose the id, build the upload, buffer the record, send, then drop the entry on
 * acceptance. _sending and _outcome guard against a second upload, and UseGameId obeys them too.
 */
#include "game/outgame/ShareProcessByMode.hpp"

#include "game/savedata/ResultUpload.hpp"
#include "game/savedata/StillSendData.hpp"
#include "game/settings/GameSettings.hpp"
#include "platform/runtime/AppContext.hpp"

namespace GameMain::GameProcess::OutGame {

using SaveData::StillSendHolder::StillSendData;

platform::Task<bool> ShareProcessByMode::SendBattleResult(PlayRecord::MatchRecorder recorder,
                                                          platform::CancellationToken token)
{
    // Once the first upload has ended this answers its outcome; while it is still running there is
    // none yet, so a second call gets false at once.
    if (_outcome || _sending) co_return _outcome.value_or(false);
    _sending = true;
    _gameId = _presetGameId.empty() ? SaveData::NewGameId() : _presetGameId;
    const std::string otherUuid = Settings::GameSettings::Instance()->OtherUuid();
    // Built first: a winner that has no result code fails here, before anything is stored.
    SaveData::ResultUpload upload = SaveData::MakeResultUpload(recorder, otherUuid, _gameId);
    const std::string fileName = StillSendData::Stack(recorder.RecordData(), otherUuid, _gameId);
    if (fileName.empty())
        platform::AppContext::current().log().error("The result could not be buffered before its upload.");
    StillSendData::MarkInFlight(fileName, true);
    SaveData::UploadAnswer answer;
    try {
        answer = co_await SaveData::UploadResult(std::move(upload), std::move(token));
    } catch (...) {
        StillSendData::MarkInFlight(fileName, false);
        _sending = false;
        // A throw from the upload, cancellation included, is final for this object: later calls
        // answer false without sending, and the buffered entry is not dropped here.
        _outcome = false;
        throw;
    }
    StillSendData::MarkInFlight(fileName, false);
    const bool ok = answer.outcome == SaveData::SendOutcome::Accepted;
    if (ok && !fileName.empty()) StillSendData::DropStillSendRecord(fileName);
    // The other phone of the match stored its result under the same id first: that is the match's.
    if (ok && answer.keptWinner && recorder.RecordData().TakeKeptGame(*answer.keptWinner, answer.keptRecord))
        platform::AppContext::current().log().info("The server holds another result; it is the match's.");
    _sending = false;
    _outcome = ok;
    co_return ok;
}

}  // namespace GameMain::GameProcess::OutGame
