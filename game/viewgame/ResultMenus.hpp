#pragma once
// The result panel's choices and the buttons that reach them. Every button of
// the two menus calls the panel's ResultUserResponseReceiver, which forwards to
// the processor the presenter registers when it starts. The practice menu
// keeps its next button unusable until the result says otherwise.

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

// Nothing happens before a processor is registered.
class ResultUserResponseReceiver : public platform::Component {
public:
    void Home();
    void ReMatch();
    void RecordPlay();
    void LevelSelect();
    void NextLevel();
    void ShowBoard();
    void SetResponseProcessor(IUserResponse* responseProcessor) { _responseProcessor = responseProcessor; }

private:
    IUserResponse* _responseProcessor = nullptr;
};

}  // namespace Result

namespace Result::View {

class SingleMenuPane : public platform::Component {
public:
    void SetNextButton(platform::Button& nextButton) { _nextButton = &nextButton; }
    // Makes the next button unusable until SetNextInteractable.
    void Initialize() { SetNextInteractable(false); }
    void SetNextInteractable(bool interactable);

private:
    platform::Button* _nextButton = nullptr;
};

}  // namespace Result::View
