#pragma once
// The two ways into "ViewGame". After a game, the game scene hands the
// loaded scene its finished game: the replay gets the moves (from the start
// position), the banners and a return action that brings the result panel
// back; the panel gets the ads, the viewer's controls and the ratings. From
// the records list, a match record is opened in the viewer alone and its
// return button loads the list again. A scene opened without either shows
// the phone's last finished game, or an empty board.

#include "game/ads/IAdsHelper.hpp"
#include "game/record/MatchRecorder.hpp"
#include "platform/runtime/Component.hpp"

#include <memory>
#include <string>

namespace platform {
class Scene;
}

namespace Result {
class ResultPresenter;
}

namespace ViewGame {

// The panel for the after-game process's ApplyResult; null when the scene has none.
Result::ResultPresenter* HandOverFinishedGame(platform::Scene& viewGame,
                                              std::shared_ptr<PlayRecord::MatchRecorder> recorder,
                                              std::shared_ptr<MobileAdsSupport::IAdsHelper> adsHelper,
                                              float beforeRateWhenBattleFinished, bool isForceFinished);

// Loads "ViewGame" for a recorded game (behind the loading overlay); its
// return button loads returnScene.
void OpenRecordInViewer(PlayRecord::MatchRecorder recorder, std::string returnScene);

// The banner name of the user: the stored name, or "あなた" before one is set.
std::string OwnBannerName();

// The scene's fallback when no hand-over came before its first frame.
class ViewGameEntry : public platform::Component {
protected:
    void onStart() override;
};

}  // namespace ViewGame
