#pragma once
// The HUD's set-up: hands the clocks their views, ties the disc counts to
// the board, shows names, colours, avatars and ratings, follows the turn and
// locks the pause buttons once the game is over.

#include "foundation/UserData.hpp"
#include "platform/runtime/Component.hpp"
#include "platform/ui/Button.hpp"

#include <optional>
#include <vector>

namespace GameMain {
class GameSingleton;
}

namespace GameMain::UI {

class TurnUiViewer;
namespace PlayerStateView {
class PlayerStateViewer;
}

class UiManage : public platform::Component {
public:
    void SetSceneData(GameSingleton* root, TurnUiViewer* turnUiViewer, PlayerStateView::PlayerStateViewer* myState,
                      PlayerStateView::PlayerStateViewer* otherState, platform::SceneObject* pauseButtonsHost);

    // The opponent's profile; set by matchmaking before the HUD starts.
    void InjectOtherData(UserData otherData) { _otherData = std::move(otherData); }
    // No avatars in this game (practice).
    void DisableAvatar();

    const std::vector<platform::Button*>& PauseButtons() const { return _pauseButtons; }

protected:
    void onStart() override;

private:
    GameSingleton* _root = nullptr;
    TurnUiViewer* _turnUiViewer = nullptr;
    PlayerStateView::PlayerStateViewer* _myStateViewer = nullptr;
    PlayerStateView::PlayerStateViewer* _otherStateViewer = nullptr;
    platform::SceneObject* _pauseButtonsHost = nullptr;
    std::vector<platform::Button*> _pauseButtons;
    std::optional<UserData> _otherData;
    bool _isVisualizeAvatar = true;
};

}  // namespace GameMain::UI
