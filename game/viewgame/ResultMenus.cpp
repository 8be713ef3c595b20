#include "game/viewgame/ResultMenus.hpp"

#include "platform/runtime/SceneObject.hpp"

namespace Result::View {

namespace {

template <class Pane, class F>
void Bind(platform::Button* button, Pane& pane, F action)
{
    if (button == nullptr) return;
    Pane* self = &pane;
    button->onClick().subscribe([self, action](const platform::Unit&) { (self->*action)(); }).addTo(pane);
}

}  // namespace

void SingleMenuPane::Initialize(IUserResponse* userResponse)
{
    _userResponse = userResponse;
    SetNextInteractable(false);
}

void SingleMenuPane::SetNextInteractable(bool interactable)
{
    if (_buttons.next != nullptr) _buttons.next->setInteractable(interactable);
}

void SingleMenuPane::onStart()
{
    Bind(_buttons.next, *this, &SingleMenuPane::GoNextLevel);
    Bind(_buttons.reMatch, *this, &SingleMenuPane::ReMatch);
    Bind(_buttons.recordPlay, *this, &SingleMenuPane::RecordPlay);
    Bind(_buttons.showBoard, *this, &SingleMenuPane::ShowBoard);
    Bind(_buttons.levelSelect, *this, &SingleMenuPane::GoLevelSelect);
}

void SingleMenuPane::ReMatch()
{
    if (_userResponse != nullptr) _userResponse->ReMatch();
}
void SingleMenuPane::GoNextLevel()
{
    if (_userResponse != nullptr) _userResponse->GoNextLevel();
}
void SingleMenuPane::GoLevelSelect()
{
    if (_userResponse != nullptr) _userResponse->GoLevelSelect();
}
void SingleMenuPane::ShowBoard()
{
    if (_userResponse != nullptr) _userResponse->ShowBoard();
}
void SingleMenuPane::RecordPlay()
{
    if (_userResponse != nullptr) _userResponse->RecordPlay();
}

void PvPMenuPane::onStart()
{
    Bind(_buttons.home, *this, &PvPMenuPane::GoHome);
    Bind(_buttons.reMatch, *this, &PvPMenuPane::ReMatch);
    Bind(_buttons.recordPlay, *this, &PvPMenuPane::RecordPlay);
    Bind(_buttons.showBoard, *this, &PvPMenuPane::ShowBoard);
}

void PvPMenuPane::GoHome()
{
    if (_userResponse != nullptr) _userResponse->GoHome();
}
void PvPMenuPane::ReMatch()
{
    if (_userResponse != nullptr) _userResponse->ReMatch();
}
void PvPMenuPane::ShowBoard()
{
    if (_userResponse != nullptr) _userResponse->ShowBoard();
}
void PvPMenuPane::RecordPlay()
{
    if (_userResponse != nullptr) _userResponse->RecordPlay();
}

}  // namespace Result::View
