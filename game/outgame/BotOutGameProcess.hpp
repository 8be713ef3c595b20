#pragma once
// The after-game work of a bot match: the result is always uploaded (the
// opponent's uuid is the bot account's); nothing local.

#include "game/core/IOutGameProcessByMode.hpp"
#include "game/outgame/ShareProcessByMode.hpp"
#include "game/settings/GameSettings.hpp"

namespace GameMain::GameProcess::OutGame {

class BotOutGameProcess final : public IOutGameProcessByMode {
public:
    static constexpr Settings::GameSettings::GameMode Mode = Settings::GameSettings::GameMode::BotMatch;

    BotOutGameProcess(std::shared_ptr<ShareProcessByMode> shareProcess, PlayRecord::MatchRecorder recorder);

    std::shared_ptr<MobileAdsSupport::IAdsHelper> SetUpAds() override;
    platform::Task<bool> ServerSendProcess(bool isMasterClient, platform::CancellationToken token) override;
    void LocalProcess() override {}
    void ApplyResult(Result::ResultPresenter* resultPresenter) override;

private:
    std::shared_ptr<ShareProcessByMode> _shareProcess;
    PlayRecord::MatchRecorder _matchRecorder;
};

// The upload of the online kinds with its log lines: "Completed." or "Error.".
platform::Task<bool> UploadWithLog(std::shared_ptr<ShareProcessByMode> shareProcess, PlayRecord::MatchRecorder recorder,
                                   platform::CancellationToken token);

}  // namespace GameMain::GameProcess::OutGame
