/*
 * Finishes a practice game on the phone alone. LocalProcess updates the solo record after a win,
 * and ApplyResult passes on the level and whether this game opened the next one. LocalProcess
 * therefore has to run first, or the result screen is told that nothing was opened.
 */
#include "game/outgame/SingleOutGameProcess.hpp"
#include "game/result/PracticeStars.hpp"

#include "foundation/DefineValues.hpp"
#include "game/outgame/ResultAds.hpp"
#include "game/savedata/LoadDataContainer.hpp"
#include "game/viewgame/ResultPresenter.hpp"

namespace GameMain::GameProcess::OutGame {

SingleOutGameProcess::SingleOutGameProcess(PlayRecord::MatchRecorder recorder,
                                           SettingData::AiLevel::AiParameter aiParameter)
    : _matchRecorder(std::move(recorder)), _aiParameter(aiParameter)
{}

std::shared_ptr<MobileAdsSupport::IAdsHelper> SingleOutGameProcess::SetUpAds()
{
    return SetUpResultAds();
}

platform::Task<bool> SingleOutGameProcess::ServerSendProcess(bool /*isMasterClient*/,
                                                             platform::CancellationToken /*token*/)
{
    return platform::fromResult(true);
}

void SingleOutGameProcess::LocalProcess()
{
    if (_matchRecorder.MyColor() == _matchRecorder.RecordData().winnerColor()) UnLockLevel();
}

void SingleOutGameProcess::UnLockLevel()
{
    auto& record = LoadDataContainer::Instance()->SoloRecord();
    const int level = _aiParameter.level();
    // Only a win at the highest open level opens another: with levels up to 4 open and LastLevel
    // above that, winning 4 opens 5 and winning 3 opens nothing.
    if (level == record.OpenedLevel() && record.OpenedLevel() < SaveData::SoloGameRecord::LastLevel) {
        record.OpenedLevel(level + 1);
        _unlockedNext = true;
    }
    // The record holds every flip, so its final position is the board's.
    int black = 0;
    int white = 0;
    _matchRecorder.RecordData().CountStoneAtEnd(black, white);
    // Any colour but Black takes the white count.
    const int own = _matchRecorder.MyColor() == GridState::Black ? black : white;
    const int stars = StarsFor(own);
    // The best result is kept: with 3 stars stored, a win worth 2 changes nothing.
    if (record.GetStarLevel(level) < stars) record.AddStarLevel(level, stars);
    // Saved once, after both the open level and the stars are settled.
    record.SaveJson();
}

void SingleOutGameProcess::ApplyResult(Result::ResultPresenter* resultPresenter)
{
    if (resultPresenter != nullptr)
        resultPresenter->ApplyResult(Mode, _matchRecorder, _aiParameter.level(), _unlockedNext);
}

}  // namespace GameMain::GameProcess::OutGame
