#pragma once
// The after-game work of a practice game: a win at the highest open level
// opens the next one, and a win earns one to three stars by the user's own
// discs on the final board; stars never go down. Nothing is sent.

#include "game/core/IOutGameProcessByMode.hpp"
#include "game/record/MatchRecorder.hpp"
#include "game/settings/AiParameter.hpp"
#include "game/settings/GameSettings.hpp"

namespace GameMain::GameProcess::OutGame {

class SingleOutGameProcess final : public IOutGameProcessByMode {
public:
    static constexpr Settings::GameSettings::GameMode Mode = Settings::GameSettings::GameMode::Single;

    SingleOutGameProcess(PlayRecord::MatchRecorder recorder, SettingData::AiLevel::AiParameter aiParameter);

    std::shared_ptr<MobileAdsSupport::IAdsHelper> SetUpAds() override;
    platform::Task<bool> ServerSendProcess(bool isMasterClient, platform::CancellationToken token) override;
    void LocalProcess() override;
    void ApplyResult(Result::ResultPresenter* resultPresenter) override;

    void UnLockLevel();

private:
    PlayRecord::MatchRecorder _matchRecorder;
    SettingData::AiLevel::AiParameter _aiParameter;
    bool _unlockedNext = false;  // this game opened the next level
};

}  // namespace GameMain::GameProcess::OutGame
