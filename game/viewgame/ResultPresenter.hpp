#pragma once
// The result panel of a finished game, laid over the replay viewer of
// "ViewGame". It fills the display (outcome, discs, practice line or the
// rating before and after), fetches the rating after an online or bot match,
// runs the after-match checks, shows the game's ads, decides whether to ask
// for a store review, and carries out the user's choices: home, level
// select, rematch, next level, the replay, and a look at the final board.
// A choice that leaves the scene locks the menus, so a second tap cannot
// start a second scene load.

#include "game/ads/IAdsHelper.hpp"
#include "game/record/MatchRecorder.hpp"
#include "game/result/ResultValidate.hpp"
#include "game/review/ToReviewCounter.hpp"
#include "game/settings/GameSettings.hpp"
#include "game/viewgame/ResultMenus.hpp"
#include "game/viewgame/ShowBoard.hpp"
#include "game/viewgame/ViewIndexHolder.hpp"
#include "platform/runtime/Component.hpp"
#include "platform/task/CancellationToken.hpp"
#include "platform/task/Task.hpp"

#include <memory>
#include <optional>
#include <string>

namespace ViewGame::UI {
class HudControl;
}

namespace Result {

namespace View {
class ResultViewer;
}

class ResultPresenter : public platform::Component, public IUserResponse {
public:
    struct Views {
        View::ResultViewer* resultViewer = nullptr;
        ShowBoard::ClickObserver* inputGuard = nullptr;
    };
    // The scene data.
    void SetViews(Views views) { _views = views; }

    void Initialize(std::shared_ptr<MobileAdsSupport::IAdsHelper> adsHelper, ViewGame::UI::HudControl* hudControl,
                    ViewGame::UI::IIndexControl* indexControl, float beforeRateWhenBattleFinished,
                    bool isForceFinished);
    // Called once by the mode's after-game process; level is the practice
    // level, -1 for a match; unlockedNext: this game opened the next level.
    // A mode outside the three raises ArgumentError.
    void ApplyResult(Settings::GameSettings::GameMode gameMode, const PlayRecord::MatchRecorder& recorder, int level,
                     bool unlockedNext = false);

    bool Initialized() const { return _initialized; }
    bool Applied() const { return _applied; }

    // Shows the panel (and the ads) again, after the replay.
    void Activate();
    void DeActivate();

    void GoHome() override;
    void GoLevelSelect() override;
    void ReMatch() override;
    void RecordPlay() override;
    void GoNextLevel() override;
    void ShowBoard() override;
    // The board view (true) or the result (false); sent on OnSwitchPaneActive.
    void SetShowBoardState(bool isShow);
    platform::Observable<bool> OnSwitchPaneActive() const { return _switchPaneSubject.asObservable(); }

    // Loads "GameMain" behind the loading overlay, the avatars off.
    static void ToGameMain();
    // The next practice level after a game of level (the last level stays).
    static int NextLevelOf(int level);

protected:
    void onCreate() override;
    void onStart() override;
    void onDestroy() override;

private:
    bool ShowAds();
    bool CheckAskReview(const PlayRecord::MatchRecorder& recorder);
    platform::Task<void> OnlineResult(PlayRecord::MatchRecorder recorder, platform::CancellationToken token);
    platform::Task<void> AskReview(platform::CancellationToken token);
    static platform::Task<float> FetchRateAfter(platform::CancellationToken token);
    void LockMenus();
    void LoadScene(const char* name);
    static void DisconnectRoom();

    Views _views;
    platform::Subject<bool> _switchPaneSubject;
    std::unique_ptr<AppReview::IToReviewCounter> _toReviewCounter;
    platform::CancellationSource _cancellation;
    std::shared_ptr<MobileAdsSupport::IAdsHelper> _adsHelper;
    ViewGame::UI::HudControl* _hudControl = nullptr;
    ViewGame::UI::IIndexControl* _indexControl = nullptr;
    ValidateAnalytics::ResultValidate _validate{false};
    float _beforeRate = -1.0f;
    float _otherBeforeRate = -1.0f;
    float _beforeRateWhenBattleFinished = -1.0f;
    std::optional<Settings::GameSettings::GameMode> _mode;
    bool _initialized = false;
    bool _applied = false;
    bool _leaving = false;
};

}  // namespace Result
