/*
 * Uploads a bot match's result through the shared upload process and hands the same recorder to
 * the result screen.
 */
#include "game/outgame/BotOutGameProcess.hpp"

#include "game/outgame/ResultAds.hpp"
#include "game/viewgame/ResultPresenter.hpp"
#include "platform/runtime/AppContext.hpp"

#include <exception>

namespace GameMain::GameProcess::OutGame {

BotOutGameProcess::BotOutGameProcess(std::shared_ptr<ShareProcessByMode> shareProcess,
                                     PlayRecord::MatchRecorder recorder)
    : _shareProcess(std::move(shareProcess)), _matchRecorder(std::move(recorder))
{}

std::shared_ptr<MobileAdsSupport::IAdsHelper> BotOutGameProcess::SetUpAds()
{
    return SetUpResultAds();
}

// The process and the recorder are taken by value, so the coroutine's frame holds them and the
// upload can outlive the object that started it.
platform::Task<bool> UploadWithLog(std::shared_ptr<ShareProcessByMode> shareProcess, PlayRecord::MatchRecorder recorder,
                                   platform::CancellationToken token)
{
    auto& log = platform::AppContext::current().log();
    bool ok = false;
    // Cancellation is caught first and passed on with no log line; any other standard exception is
    // logged and leaves ok false, so the caller gets false and not the exception.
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

platform::Task<bool> BotOutGameProcess::ServerSendProcess(bool /*isMasterClient*/, platform::CancellationToken token)
{
    return UploadWithLog(_shareProcess, _matchRecorder, std::move(token));
}

void BotOutGameProcess::ApplyResult(Result::ResultPresenter* resultPresenter)
{
    // The -1 stands where a practice game passes its level.
    if (resultPresenter != nullptr) resultPresenter->ApplyResult(Mode, _matchRecorder, -1);
}

}  // namespace GameMain::GameProcess::OutGame
