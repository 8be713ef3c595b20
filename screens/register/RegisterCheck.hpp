#pragma once
// The confirmation step: shows the answers, registers on submit (the registration shows
// its own dialogs on failure and the panel waits again), then a done view whose final
// button ends the wizard.
#include <memory>
#include <vector>

#include "foundation/AvatarData.hpp"
#include "platform/reactive/Observable.hpp"
#include "platform/reactive/Subject.hpp"
#include "platform/runtime/Component.hpp"
#include "platform/runtime/Ref.hpp"
#include "platform/runtime/SceneObject.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Graphic.hpp"
#include "screens/register/RegisterSteps.hpp"

namespace Register::RegisterCheck {

class RegisterCheck : public platform::Component, public IRegisterCheck {
public:
    struct Parts {
        platform::Button* submit = nullptr;
        platform::Button* back = nullptr;
        platform::Button* gameStart = nullptr;
        std::vector<platform::SceneObject*> askViewObjects;
        std::vector<platform::SceneObject*> doneViewObjects;
        platform::Image* avatarView = nullptr;  // follows the answers' avatar
    };

    RegisterCheck(const Parts& parts, const Avatar::AvatarOrderTable* orderTable);

    platform::Task<bool> Check(DataType::RegisterInfo registerInfo, ICallRegister& callRegister,
                               platform::CancellationToken ct) override;
    void SwitchView(bool isAsk);
    platform::Observable<DataType::RegisterInfo> OnSetNewInfo() const { return _registerInfo.asObservable(); }
    // The answers' avatar (null when its id is not in the table).
    platform::Observable<const Avatar::AvatarDatum*> OnChanged();
    const Avatar::AvatarOrderTable* OrderTable();

protected:
    void onCreate() override;

private:
    platform::Ref<platform::Button> _submit;
    platform::Ref<platform::Button> _back;
    platform::Ref<platform::Button> _gameStart;
    std::vector<platform::Ref<platform::SceneObject>> _askViewObjects;
    std::vector<platform::Ref<platform::SceneObject>> _doneViewObjects;
    platform::Ref<platform::Image> _avatarView;
    platform::BehaviorSubject<DataType::RegisterInfo> _registerInfo{DataType::RegisterInfo("", Gender::Male, 0)};
    const Avatar::AvatarOrderTable* _orderTable;
};

// The name on the confirmation panel.
class NameView : public platform::Component {
public:
    explicit NameView(platform::Text& view) : _view(view) {}

protected:
    void onStart() override;

private:
    platform::Ref<platform::Text> _view;
};

}  // namespace Register::RegisterCheck
