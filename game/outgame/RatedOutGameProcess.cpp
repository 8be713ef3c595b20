#include "game/outgame/RatedOutGameProcess.hpp"

#include "game/connection/IGameRoom.hpp"
#include "game/outgame/ResultAds.hpp"
#include "game/viewgame/ResultPresenter.hpp"
#include "platform/runtime/AppContext.hpp"

#include <exception>

namespace GameMain::GameProcess::OutGame {

using GameMode = Settings::GameSettings::GameMode;

namespace {

// Holds its own share of the upload: the scene, and this process with it, may go meanwhile.
platform::Task<bool> UploadWithLog(std::shared_ptr<ShareProcessByMode> shareProcess, PlayRecord::MatchRecorder recorder,
                                   platform::CancellationToken token)
{
    auto& log = platform::AppContext::current().log();
    bool ok = false;
    try {
        ok = co_await shareProcess->SendBattleResult(std::move(recorder), std::move(token));
    } catch (const platform::OperationCanceledException&) {
        throw;
    } catch (const std::exception& error) {
        log.error(std::string("The result could not be uploaded: ") + error.what());
    }
    log.info(ok ? "Completed." : "Error.");
    co_return ok;
}

}  // namespace

RatedOutGameProcess::RatedOutGameProcess(GameMode mode, std::shared_ptr<ShareProcessByMode> shareProcess,
                                         PlayRecord::MatchRecorder recorder)
    : _mode(mode), _shareProcess(std::move(shareProcess)), _matchRecorder(std::move(recorder))
{}

std::shared_ptr<MobileAdsSupport::IAdsHelper> RatedOutGameProcess::SetUpAds()
{
    return SetUpResultAds();
}

platform::Task<bool> RatedOutGameProcess::ServerSendProcess(bool isUploader, platform::CancellationToken token)
{
    if (_mode == GameMode::Multi) {
        auto& context = platform::AppContext::current();
        const auto room = Connection::CurrentGameRoom(context);
        if (!isUploader) {
            // The uploader's game is the match's: its card shows the moves the room kept with it.
            const auto kept = room ? room->RoomResult() : std::nullopt;
            if (kept && _matchRecorder.RecordData().TakeKeptGame(*kept, room->RoomResultMoves()))
                context.log().info("The room keeps another game; it is the match's.");
            return platform::fromResult(true);
        }
        // Both phones know the match's id from the room, so even a second upload
        // of the same match would be stored once.
        if (room) _shareProcess->UseGameId(room->GameId());
    }
    return UploadWithLog(_shareProcess, _matchRecorder, std::move(token));
}

void RatedOutGameProcess::ApplyResult(Result::ResultPresenter* resultPresenter)
{
    if (resultPresenter != nullptr) resultPresenter->ApplyResult(_mode, _matchRecorder, -1);
}

}  // namespace GameMain::GameProcess::OutGame
