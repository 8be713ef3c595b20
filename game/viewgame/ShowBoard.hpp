#pragma once
// The result's board view: a pane over the final position with its own heading.
// The result presenter opens it (it follows OnSwitchPaneActive to true); a click
// through the input guard over the board closes it, through the pane's receiver,
// while the presenter brings the result back on the same click.

#include "platform/reactive/Observable.hpp"
#include "platform/reactive/Subject.hpp"
#include "platform/runtime/Component.hpp"
#include "platform/ui/Button.hpp"

namespace Result::ShowBoard {

class IUserResponse {
public:
    virtual ~IUserResponse() = default;
    virtual void Hide() = 0;
};

// Each click on its object sends one signal.
class ClickObserver : public platform::Component, public platform::PointerClickHandler {
public:
    platform::Observable<platform::Unit> OnClick() const { return _clickSubject.asObservable(); }
    void onPointerClick() override { _clickSubject.onNext(platform::Unit{}); }

private:
    platform::Subject<platform::Unit> _clickSubject;
};

class ShowBoardUserResponseReceiver : public platform::Component {
public:
    void Hide();
    void SetResponseProcessor(IUserResponse* responseProcessor) { _responseProcessor = responseProcessor; }

private:
    IUserResponse* _responseProcessor = nullptr;
};

class ShowBoardPresenter : public platform::Component, public IUserResponse {
public:
    // Opens the pane each time the observed switch turns true.
    void Follow(const platform::Observable<bool>& switchPaneActive);

    void Activate() { sceneObject().setActive(true); }
    void DeActivate() { sceneObject().setActive(false); }
    void Hide() override { DeActivate(); }

protected:
    // The pane stays hidden until first opened, so it registers when first shown.
    void onCreate() override;
};

}  // namespace Result::ShowBoard
