#pragma once
// The result panel's choices and the menus that offer them: the practice
// menu (next level, retry, replay, final board, level select) and the match
// menu (rematch, replay, final board, home). Each button forwards to the
// panel's IUserResponse. The board view's touch catcher lives here too.

#include "game/viewgame/ButtonState.hpp"
#include "platform/reactive/Subject.hpp"
#include "platform/runtime/Component.hpp"
#include "platform/ui/Button.hpp"

namespace Result {

class IUserResponse {
public:
    virtual ~IUserResponse() = default;
    virtual void GoHome() = 0;
    virtual void GoLevelSelect() = 0;
    virtual void ReMatch() = 0;
    virtual void RecordPlay() = 0;
    virtual void GoNextLevel() = 0;
    virtual void ShowBoard() = 0;
};

}  // namespace Result

namespace Result::View {

// The buttons of a menu; the ones a menu lacks stay null.
struct MenuButtons {
    platform::Button* next = nullptr;
    platform::Button* reMatch = nullptr;
    platform::Button* recordPlay = nullptr;
    platform::Button* showBoard = nullptr;
    platform::Button* levelSelect = nullptr;
    platform::Button* home = nullptr;
};

class SingleMenuPane : public platform::Component {
public:
    void SetButtons(MenuButtons buttons) { _buttons = buttons; }
    // Also makes the next button unusable until the result says otherwise.
    void Initialize(IUserResponse* userResponse);
    void SetNextInteractable(bool interactable);

    void ReMatch();
    void GoNextLevel();
    void GoLevelSelect();
    void ShowBoard();
    void RecordPlay();

protected:
    void onStart() override;

private:
    MenuButtons _buttons;
    IUserResponse* _userResponse = nullptr;
};

class PvPMenuPane : public platform::Component {
public:
    void SetButtons(MenuButtons buttons) { _buttons = buttons; }
    void Initialize(IUserResponse* userResponse) { _userResponse = userResponse; }

    void GoHome();
    void ReMatch();
    void ShowBoard();
    void RecordPlay();

protected:
    void onStart() override;

private:
    MenuButtons _buttons;
    IUserResponse* _userResponse = nullptr;
};

}  // namespace Result::View

namespace Result::ShowBoard {

// Each click on its object sends one signal.
class ClickObserver : public platform::Component, public platform::PointerClickHandler {
public:
    platform::Observable<platform::Unit> OnClick() const { return _clickSubject.asObservable(); }
    void onPointerClick() override { _clickSubject.onNext(platform::Unit{}); }

private:
    platform::Subject<platform::Unit> _clickSubject;
};

}  // namespace Result::ShowBoard
