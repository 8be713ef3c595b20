#pragma once
// The turn marks of the HUD: the thinking mark while the opponent is to move,
// and the highlight of the panel of the side to move.

#include "foundation/GridState.hpp"
#include "platform/runtime/Component.hpp"

namespace GameMain {
class GameSingleton;
}

namespace GameMain::UI {

namespace PlayerStateView {
class PlayerStateViewer;
}

class TurnUiViewer : public platform::Component {
public:
    void SetSceneData(GameSingleton* root, platform::SceneObject* thinking, PlayerStateView::PlayerStateViewer* myState,
                      PlayerStateView::PlayerStateViewer* otherState);

    // The thinking mark shows exactly when it is not the user's turn.
    void ChangeTurn(bool isMyTurn);
    // Hides every turn mark (the game is over).
    void Disable();

protected:
    void onCreate() override;

private:
    GameSingleton* _root = nullptr;
    platform::SceneObject* _thinking = nullptr;
    PlayerStateView::PlayerStateViewer* _myState = nullptr;
    PlayerStateView::PlayerStateViewer* _otherState = nullptr;
};

}  // namespace GameMain::UI
