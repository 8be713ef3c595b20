/*
 * Relays button calls to the registered IUserResponse. ResultPresenter registers itself in
 * onStart, and the null checks drop whatever is pressed before that.
 */
#include "game/viewgame/ResultMenus.hpp"

namespace Result {

void ResultUserResponseReceiver::Home()
{
    if (_responseProcessor != nullptr) _responseProcessor->GoHome();
}
void ResultUserResponseReceiver::ReMatch()
{
    if (_responseProcessor != nullptr) _responseProcessor->ReMatch();
}
void ResultUserResponseReceiver::RecordPlay()
{
    if (_responseProcessor != nullptr) _responseProcessor->RecordPlay();
}
void ResultUserResponseReceiver::LevelSelect()
{
    if (_responseProcessor != nullptr) _responseProcessor->GoLevelSelect();
}
void ResultUserResponseReceiver::NextLevel()
{
    if (_responseProcessor != nullptr) _responseProcessor->GoNextLevel();
}
void ResultUserResponseReceiver::ShowBoard()
{
    if (_responseProcessor != nullptr) _responseProcessor->ShowBoard();
}

}  // namespace Result

namespace Result::View {

// The value is not stored, so SetNextButton has to come before Initialize for the button to start
// out unusable.
void SingleMenuPane::SetNextInteractable(bool interactable)
{
    if (_nextButton != nullptr) _nextButton->setInteractable(interactable);
}

}  // namespace Result::View
