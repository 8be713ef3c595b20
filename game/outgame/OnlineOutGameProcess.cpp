/*
 * Ends a match against a person: one side uploads under the room's match id, and the other reports
 * success without sending.
 */
#include "game/outgame/OnlineOutGameProcess.hpp"

#include "game/connection/IGameRoom.hpp"
#include "game/outgame/BotOutGameProcess.hpp"
#include "game/outgame/ResultAds.hpp"
#include "game/viewgame/ResultPresenter.hpp"
#include "platform/runtime/AppContext.hpp"

namespace GameMain::GameProcess::OutGame {

OnlineOutGameProcess::OnlineOutGameProcess(std::shared_ptr<ShareProcessByMode> shareProcess,
                                           PlayRecord::MatchRecorder recorder)
    : _shareProcess(std::move(shareProcess)), _matchRecorder(std::move(recorder))
{}

std::shared_ptr<MobileAdsSupport::IAdsHelper> OnlineOutGameProcess::SetUpAds()
{
    return SetUpResultAds();
}

platform::Task<bool> OnlineOutGameProcess::ServerSendProcess(bool isMasterClient, platform::CancellationToken token)
{
    // The task is already complete, so the phone that does not upload has nothing to wait for;
    // true here does not mean that a server accepted anything.
    if (!isMasterClient) return platform::fromResult(true);
    // Both phones know the match's id from the room, so even a second upload
    // of the same match would be stored once.
    if (const auto room = Connection::CurrentGameRoom(platform::AppContext::current()))
        _shareProcess->UseGameId(room->GameId());
    // The id has to be set before this call, because SendBattleResult picks its id at the start
    // and UseGameId is ignored from then on. With no room and no id set earlier, a new one is
    // made.
    return UploadWithLog(_shareProcess, _matchRecorder, std::move(token));
}

void OnlineOutGameProcess::ApplyResult(Result::ResultPresenter* resultPresenter)
{
    if (resultPresenter != nullptr) resultPresenter->ApplyResult(Mode, _matchRecorder, -1);
}

}  // namespace GameMain::GameProcess::OutGame
