/*
 * Declares the tab control and the behaviour that owns the loaded lists. The control only reports
 * which tab was pressed and displays the choice it is told; the behaviour decides what changes, so
 * the flow goes button, subject, OnViewType, then back through SetNowType.
 */
#pragma once
// The rankings scene: both lists are fetched once when it opens; the tabs only redraw,
// and the tab last shown is remembered in the app's settings.
#include <functional>
#include <memory>

#include "foundation/UserProfileView.hpp"
#include "game/ranking/ViewRankingType.hpp"
#include "platform/reactive/Subject.hpp"
#include "platform/runtime/Component.hpp"
#include "platform/runtime/Ref.hpp"
#include "platform/task/CancellationToken.hpp"
#include "platform/ui/Button.hpp"
#include "screens/ranking/RankInfo.hpp"
#include "screens/ranking/RankingPane.hpp"

namespace Ranking::View {

class ViewTypeControl : public platform::Component {
public:
    ViewTypeControl(platform::Button& topButton, platform::Button& aroundButton);

    // Emits on button clicks only. SetNowType emits nothing, so updating the tabs cannot start
    // another change.
    platform::Observable<DataType::ViewRankingType> OnCallViewType() const { return _onCallViewType.asObservable(); }
    void SetNowType(DataType::ViewRankingType type);

protected:
    void onCreate() override;

private:
    platform::Ref<platform::Button> _topButton;
    platform::Ref<platform::Button> _aroundButton;
    platform::Subject<DataType::ViewRankingType> _onCallViewType;
};

}  // namespace Ranking::View

namespace Ranking {

class RankingBehaviour : public platform::Component {
public:
    static constexpr int DefaultTopLoadRange = 100;
    static constexpr int DefaultAroundLoadRange = 5;

    RankingBehaviour(View::RankingPane& scrollPane, View::ViewTypeControl& viewTypeControl,
                     GenericUIParts::UserProfileView& profileView);

    // Loads both lists and then draws the remembered tab; expects the loader and the view pointer
    // to be set.
    platform::Task<void> SetUp(platform::CancellationToken ct);
    platform::Task<DataType::RankInfos> LoadTopRanking(platform::CancellationToken ct);
    platform::Task<DataType::RankInfos> LoadAroundRanking(platform::CancellationToken ct);
    void OnViewType(DataType::ViewRankingType type);

    DataType::ViewRankingType NowType() const { return _nowType; }
    // Tells that the first drawing is done, not that the loads succeeded: it is also true when the
    // error text is shown.
    bool Ready() const { return _ready; }

protected:
    void onCreate() override;
    void onStart() override;
    void onDestroy() override;

private:
    int _topLoadRange = DefaultTopLoadRange;
    int _aroundLoadRange = DefaultAroundLoadRange;
    platform::Ref<View::RankingPane> _scrollPane;
    // Points to the same pane as _scrollPane and does not own it; null until onCreate.
    View::IRankingView* _rankingView = nullptr;
    platform::Ref<View::ViewTypeControl> _viewTypeControl;
    platform::Ref<GenericUIParts::UserProfileView> _profileView;
    std::unique_ptr<RankingDataLoader> _dataLoader;
    // No value means not loaded or failed, and is drawn as an error. An empty list is a valid
    // reply with no lines.
    DataType::RankInfos _topRankingInfos;
    DataType::RankInfos _aroundRankingInfos;
    // Its token is handed to SetUp and from there to both requests, so one cancel reaches
    // whichever is waiting.
    platform::CancellationSource _cancellation;
    DataType::ViewRankingType _nowType = DataType::ViewRankingType::Top;
    bool _ready = false;
};

}  // namespace Ranking
