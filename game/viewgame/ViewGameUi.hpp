#pragma once
// The replay viewer's controls: the step buttons with the move counter, the
// two player banners with their live disc counts, the return button, and
// the object that holds all of them.

#include "foundation/GridState.hpp"
#include "game/viewboard/ViewBoard.hpp"
#include "game/viewgame/ViewIndexHolder.hpp"
#include "platform/runtime/Component.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Graphic.hpp"

#include <functional>
#include <string>

namespace GameMain::UI::PlayerStateView {
class PlayerStateViewer;
}

namespace ViewGame {

struct BattleBannerInfo {
    std::string Name;
    GridState Color = GridState::Undefined;
    BattleBannerInfo() = default;
    BattleBannerInfo(std::string name, GridState color) : Name(std::move(name)), Color(color) {}
};

}  // namespace ViewGame

namespace ViewGame::UI {

class ViewControlButtons : public platform::Component {
public:
    static constexpr int LastTarget = 2147483647;

    struct Buttons {
        platform::Button* prev = nullptr;
        platform::Button* begin = nullptr;
        platform::Button* next = nullptr;
        platform::Button* last = nullptr;
        platform::Text* turnViewer = nullptr;
        // "手目 / n": the number of moves beside the counter.
        platform::Text* totalViewer = nullptr;
    };
    void SetButtons(Buttons buttons) { _buttons = buttons; }

    void Inject(IIndexControl& indexControl, IIndexObservable& indexObservable);

private:
    Buttons _buttons;
};

class ViewGameUiInject : public platform::Component {
public:
    void SetViews(GameMain::UI::PlayerStateView::PlayerStateViewer& leftViewer,
                  GameMain::UI::PlayerStateView::PlayerStateViewer& rightViewer, platform::Button& returnButton);

    // A banner colour outside the four raises ArgumentOutOfRangeError.
    void SetUp(const BattleBannerInfo& leftInfo, const BattleBannerInfo& rightInfo,
               const Board::IStoneCountObservable& stoneCountObservable, std::function<void()> onClickReturn);

private:
    void SetUpBanner(GameMain::UI::PlayerStateView::PlayerStateViewer& viewer, const BattleBannerInfo& info,
                     const Board::IStoneCountObservable& stoneCountObservable);

    GameMain::UI::PlayerStateView::PlayerStateViewer* _leftViewer = nullptr;
    GameMain::UI::PlayerStateView::PlayerStateViewer* _rightViewer = nullptr;
    platform::Button* _returnButton = nullptr;
};

class HudControl : public platform::Component {
public:
    void SetActive(bool active) { sceneObject().setActive(active); }
};

}  // namespace ViewGame::UI
