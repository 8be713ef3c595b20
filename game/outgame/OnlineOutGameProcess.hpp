#pragma once
// The after-game work of a match against a person: only the room's master
// client uploads; the other phone goes on at once.

#include "game/core/IOutGameProcessByMode.hpp"
#include "game/outgame/ShareProcessByMode.hpp"
#include "game/settings/GameSettings.hpp"

namespace GameMain::GameProcess::OutGame {

class OnlineOutGameProcess final : public IOutGameProcessByMode {
public:
    static constexpr Settings::GameSettings::GameMode Mode = Settings::GameSettings::GameMode::Multi;

    OnlineOutGameProcess(std::shared_ptr<ShareProcessByMode> shareProcess, PlayRecord::MatchRecorder recorder);

    std::shared_ptr<MobileAdsSupport::IAdsHelper> SetUpAds() override;
    platform::Task<bool> ServerSendProcess(bool isMasterClient, platform::CancellationToken token) override;
    void LocalProcess() override {}
    void ApplyResult(Result::ResultPresenter* resultPresenter) override;

private:
    std::shared_ptr<ShareProcessByMode> _shareProcess;
    PlayRecord::MatchRecorder _matchRecorder;
};

}  // namespace GameMain::GameProcess::OutGame
