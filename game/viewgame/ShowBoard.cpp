/*
 * Opens the board pane when the followed switch turns true, and closes it through the receiver,
 * which forwards Hide to the presenter registered in onCreate.
 */
#include "game/viewgame/ShowBoard.hpp"

#include "platform/runtime/SceneObject.hpp"

namespace Result::ShowBoard {

void ShowBoardUserResponseReceiver::Hide()
{
    if (_responseProcessor != nullptr) _responseProcessor->Hide();
}

void ShowBoardPresenter::Follow(const platform::Observable<bool>& switchPaneActive)
{
    // A false is ignored; closing goes through Hide.
    switchPaneActive
        .subscribe([this](const bool& active) {
            if (active) Activate();
        })
        .addTo(*this);
}

void ShowBoardPresenter::onCreate()
{
    if (auto* receiver = getComponent<ShowBoardUserResponseReceiver>()) receiver->SetResponseProcessor(this);
}

}  // namespace Result::ShowBoard
