/*
 * Shows whose turn it is by moving the outline between the two panels and showing the thinking
 * mark on the opponent's turn. It acts on GameFlow's turn events, so SetSceneData must supply the
 * root before onCreate; without one, nothing is subscribed.
 */
#include "game/hud/TurnUiViewer.hpp"

#include "game/core/GameSingleton.hpp"
#include "game/flow/GameFlow.hpp"
#include "game/hud/PlayerStateView.hpp"
#include "platform/runtime/SceneObject.hpp"

namespace GameMain::UI {

void TurnUiViewer::SetSceneData(GameSingleton* root, platform::SceneObject* thinking,
                                PlayerStateView::PlayerStateViewer* myState,
                                PlayerStateView::PlayerStateViewer* otherState)
{
    _root = root;
    _thinking = thinking;
    _myState = myState;
    _otherState = otherState;
}

void TurnUiViewer::onCreate()
{
    if (_root == nullptr) return;
    GameProcess::GameFlow& flow = _root->GameFlow();
    flow.OnTurnChange()
        .subscribe([this, &flow](const GridState& color) { ChangeTurn(color == flow.MyColor()); })
        .addTo(*this);
}

// The thinking mark and the opponent's outline go together, opposite to the user's outline.
void TurnUiViewer::ChangeTurn(bool isMyTurn)
{
    if (_thinking != nullptr) _thinking->setActive(!isMyTurn);
    if (_myState != nullptr) _myState->ShowTurn(isMyTurn);
    if (_otherState != nullptr) _otherState->ShowTurn(!isMyTurn);
}

// Clears both sides, a state ChangeTurn cannot produce. The subscription stays, so a later turn
// event marks a side again.
void TurnUiViewer::Disable()
{
    if (_thinking != nullptr) _thinking->setActive(false);
    if (_myState != nullptr) _myState->ShowTurn(false);
    if (_otherState != nullptr) _otherState->ShowTurn(false);
}

}  // namespace GameMain::UI
