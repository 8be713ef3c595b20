/*
 * Drives the rankings screen: it loads the top list and the list around the player, then draws one
 * of them in the pane. Tab clicks pass from the two buttons through a subject to the behaviour,
 * which redraws from the stored lists and updates the tabs. The load starts on creation and is
 * cancelled on destruction.
 */
#include "screens/ranking/RankingBehaviour.hpp"

#include <utility>

#include "foundation/LoadScreenController.hpp"
#include "foundation/PrefsKey.hpp"
#include "game/settings/GameEnvironment.hpp"
#include "platform/runtime/SceneObject.hpp"
#include "platform/task/OperationCanceledException.hpp"
#include "platform/ui/Graphic.hpp"
#include "platform/ui/Theme.hpp"
#include "screens/outgame/OutGameParts.hpp"

namespace Ranking::View {

ViewTypeControl::ViewTypeControl(platform::Button& topButton, platform::Button& aroundButton)
    : _topButton(topButton), _aroundButton(aroundButton)
{}

void ViewTypeControl::onCreate()
{
    _topButton->onClick()
        .subscribe([this](platform::Unit) { _onCallViewType.onNext(DataType::ViewRankingType::Top); })
        .addTo(*this);
    _aroundButton->onClick()
        .subscribe([this](platform::Unit) { _onCallViewType.onNext(DataType::ViewRankingType::Around); })
        .addTo(*this);
}

void ViewTypeControl::SetNowType(DataType::ViewRankingType type)
{
    // Pairs each button with whether it is the chosen one, so both tabs get the same treatment.
    // With Top chosen, Top cannot be pressed and Around can.
    for (const auto& [button, chosen] : {std::pair{_topButton.get(), type == DataType::ViewRankingType::Top},
                                         std::pair{_aroundButton.get(), type == DataType::ViewRankingType::Around}}) {
        if (button == nullptr) continue;
        button->setInteractable(!chosen);
        // The chosen tab is drawn in the primary colour: its label dark, as on a primary button.
        if (auto* label = button->getComponentInChildren<platform::Text>())
            label->setColor(chosen ? platform::theme::text_on_primary : platform::theme::text_on_secondary);
    }
}

}  // namespace Ranking::View

namespace Ranking {

using DataType::ViewRankingType;

RankingBehaviour::RankingBehaviour(View::RankingPane& scrollPane, View::ViewTypeControl& viewTypeControl,
                                   GenericUIParts::UserProfileView& profileView)
    : _scrollPane(scrollPane), _viewTypeControl(viewTypeControl), _profileView(profileView)
{}

void RankingBehaviour::onCreate()
{
    _rankingView = _scrollPane.get();
    // The loader has to exist before SetUp starts, because SetUp uses it at once.
    _dataLoader = std::make_unique<RankingDataLoader>(OutGame::Api()->RankingApiAccess());
    // Nobody awaits this task, so SetUp deals with load errors itself.
    SetUp(_cancellation.token()).forget();
}

void RankingBehaviour::onStart()
{
    _viewTypeControl->OnCallViewType().subscribe([this](ViewRankingType type) { OnViewType(type); }).addTo(*this);
    _profileView->sceneObject().setActive(false);
}

void RankingBehaviour::onDestroy()
{
    // A load still waiting can then end through the cancellation branch in SetUp, which leaves
    // without touching the views.
    _cancellation.cancel();
}

platform::Task<DataType::RankInfos> RankingBehaviour::LoadTopRanking(platform::CancellationToken ct)
{
    co_return co_await _dataLoader->LoadTop(_topLoadRange, ct);
}

platform::Task<DataType::RankInfos> RankingBehaviour::LoadAroundRanking(platform::CancellationToken ct)
{
    const std::string uuid = OutGame::Prefs(context()).getString(PrefsKey::UuidKey, "");
    co_return co_await _dataLoader->LoadAround(uuid, _aroundLoadRange, ct);
}

platform::Task<void> RankingBehaviour::SetUp(platform::CancellationToken ct)
{
    // Lives until the coroutine ends, so the loading state covers both requests and the first
    // drawing, and is released on each way out.
    const GenericUIParts::LoadingScope loading;
    try {
        // The requests run one after the other. If the second throws, the top list is already
        // stored and can still be shown; if the first throws, the second is not sent and both
        // lists stay without a value.
        _topRankingInfos = co_await LoadTopRanking(ct);
        _aroundRankingInfos = co_await LoadAroundRanking(ct);
    } catch (const platform::OperationCanceledException&) {
        co_return;
    } catch (const std::exception& error) {
        // A list that did not arrive shows the error text; the scene is never left covered.
        context().log().error(std::string("ranking load failed: ") + error.what());
    }
    // The lines need the profile view before they are filled and shown, so this comes ahead of
    // Output.
    _rankingView->RegisterProfileView(_profileView.get());
    if (SetUpApp::GameEnvironment::instance()->viewRankingType() == ViewRankingType::Around) {
        _rankingView->Output(_aroundRankingInfos);
        _nowType = ViewRankingType::Around;
    } else {
        _rankingView->Output(_topRankingInfos);
        _nowType = ViewRankingType::Top;
    }
    _viewTypeControl->SetNowType(_nowType);
    // Set last, once a list or the error text is on screen; a cancelled load never gets here.
    _ready = true;
}

void RankingBehaviour::OnViewType(ViewRankingType type)
{
    // Choosing the tab already shown would only redraw the same list and scroll it back to the
    // top.
    if (type == _nowType) return;
    _rankingView->Output(type == ViewRankingType::Around ? _aroundRankingInfos : _topRankingInfos);
    _nowType = type;
    // Stored so that the next SetUp opens on this tab.
    SetUpApp::GameEnvironment::instance()->viewRankingType(type);
    _viewTypeControl->SetNowType(type);
}

}  // namespace Ranking
