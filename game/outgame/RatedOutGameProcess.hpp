#pragma once
// The after-game work of the rated kinds, a bot match and a match against a
// person: the result is uploaded, with its log line "Completed." or
// "Error."; nothing local. Against a person only the phone the room chose
// uploads, under the match's id from the room; the other phone takes the
// moves the room kept with the result and goes on at once. A bot match always uploads (the opponent's uuid is the bot account's).

#include "game/core/IOutGameProcessByMode.hpp"
#include "game/outgame/ShareProcessByMode.hpp"
#include "game/settings/GameSettings.hpp"

namespace GameMain::GameProcess::OutGame {

class RatedOutGameProcess final : public IOutGameProcessByMode {
public:
    // mode: BotMatch or Multi.
    RatedOutGameProcess(Settings::GameSettings::GameMode mode, std::shared_ptr<ShareProcessByMode> shareProcess,
                        PlayRecord::MatchRecorder recorder);

    std::shared_ptr<MobileAdsSupport::IAdsHelper> SetUpAds() override;
    platform::Task<bool> ServerSendProcess(bool isUploader, platform::CancellationToken token) override;
    void LocalProcess() override {}
    void ApplyResult(Result::ResultPresenter* resultPresenter) override;

private:
    Settings::GameSettings::GameMode _mode;
    std::shared_ptr<ShareProcessByMode> _shareProcess;
    PlayRecord::MatchRecorder _matchRecorder;
};

}  // namespace GameMain::GameProcess::OutGame
