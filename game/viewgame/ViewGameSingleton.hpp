#pragma once
// The root of the scene "ViewGame": it owns the replay board and takes the
// one hand-over of a recorded game (moves, where to begin, both banners and
// the return action). A second hand-over is ignored, so the first caller
// fixes the game shown for the life of the scene.

#include "game/record/PutGridData.hpp"
#include "game/viewboard/ViewBoard.hpp"
#include "game/viewgame/ViewGameUi.hpp"
#include "game/viewgame/ViewIndexHolder.hpp"
#include "platform/reactive/Subject.hpp"
#include "platform/reactive/Subscription.hpp"
#include "platform/runtime/Component.hpp"

#include <functional>
#include <memory>
#include <vector>

namespace ViewGame {

class ViewGameSingleton : public platform::Component {
public:
    // The current phone's live instance; null when none.
    static ViewGameSingleton* instance();

    void InjectByOtherScene(const std::vector<PlayRecord::Playing::PutGridData>& logs, UI::BeginLogIndex beginIndex,
                            const BattleBannerInfo& leftInfo, const BattleBannerInfo& rightInfo,
                            std::function<void()> onClickReturn);

    bool Injected() const { return _injected; }
    // Null until the hand-over.
    UI::IIndexControl* indexControl() const { return _viewIndexHolder.get(); }
    UI::IIndexObservable* indexObservable() const { return _viewIndexHolder.get(); }
    Board::ViewBoard* viewBoard() const { return _viewBoard.get(); }

protected:
    void onCreate() override;

private:
    platform::Subject<PlayRecord::Playing::PutGridData> _pushLogSubject;
    std::unique_ptr<Board::ViewBoard> _viewBoard;
    std::unique_ptr<ViewIndexHolder> _viewIndexHolder;
    platform::Subscription _indexSubscription;
    bool _injected = false;
};

}  // namespace ViewGame
