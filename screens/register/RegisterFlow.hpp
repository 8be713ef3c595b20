#pragma once
// The "Register" scene's controller: the steps the account still lacks (name, gender,
// avatar), then the confirmation that registers it; afterwards the backend login and
// the title.
#include <functional>
#include <memory>
#include <vector>

#include "platform/runtime/Component.hpp"
#include "platform/task/CancellationToken.hpp"
#include "platform/task/Task.hpp"
#include "screens/avatar/ISelectAvatarId.hpp"
#include "screens/register/AccountRegisterToServer.hpp"
#include "screens/register/RegisterSteps.hpp"

namespace Register {

class RegisterFlow : public platform::Component, public ICallRegister {
public:
    using Step = std::function<platform::Task<void>(platform::CancellationToken)>;

    platform::Task<bool> IgniteRegister(platform::CancellationToken ct) override;

    // For tests and the scene: the steps in their order, and the answers so far.
    std::size_t StepCount() const { return _processOrder.size(); }
    int ProcessIndex() const { return _processIndex; }
    const DataType::RegisterInfo& Info() const { return _registerInfo; }

protected:
    void onCreate() override;

private:
    void SetProcessOrder(IRegisterName& name, IRegisterGender& gender, Avatar::AvatarSelect::ISelectAvatarId& avatar,
                         IRegisterCheck& check);
    int GetDefaultSelectedId() const;
    platform::Task<void> PrepareInfoFlow(platform::CancellationToken ct);
    void Move(bool ok);

    std::vector<Step> _processOrder;
    int _processIndex = 0;
    bool _stepOk = false;  // the last step's answer
    DataType::RegisterInfo _registerInfo{"", Gender::Male, -1};
    std::unique_ptr<AccountRegisterToServer> _accountRegister;
    const Avatar::AvatarOrderTable* _avatarOrderTable;
};

// Scene data of the wizard: the avatar list. Registered before the wizard is created.
class RegisterDependencySingleton : public platform::Component {
public:
    explicit RegisterDependencySingleton(const Avatar::AvatarOrderTable* avatarOrder)
        : _avatarOrder(std::move(avatarOrder))
    {}
    static RegisterDependencySingleton* Instance();
    const Avatar::AvatarOrderTable* AvatarOrder() const { return _avatarOrder; }

protected:
    void onCreate() override;

private:
    const Avatar::AvatarOrderTable* _avatarOrder;
};

}  // namespace Register
