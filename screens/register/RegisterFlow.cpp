/*
 * Builds and drives the registration wizard as a list of awaitable steps. SetProcessOrder reads
 * the phone's preferences, fills _registerInfo with what is already stored and queues a step for
 * each missing answer, with the confirmation last. PrepareInfoFlow then awaits the step at
 * _processIndex, and Move shifts the index by the answer left in _stepOk. The steps share
 * _registerInfo, which IgniteRegister hands to the server registration. The list must be built
 * before the loop starts, since the loop indexes it at once.
 */
#include "screens/register/RegisterFlow.hpp"
#include "foundation/SceneNames.hpp"

#include <stdexcept>

#include "foundation/LoadScreenController.hpp"
#include "foundation/PrefsKey.hpp"
#include "foundation/net/OstrelApi.hpp"
#include "foundation/net/OstrelApiAccessor.hpp"
#include "platform/runtime/AppContext.hpp"
#include "platform/runtime/Ref.hpp"
#include "platform/runtime/SceneObject.hpp"
#include "platform/storage/PhoneStorage.hpp"
#include "platform/task/DestroyToken.hpp"
#include "screens/boot/BackendLoginManager.hpp"

namespace Register {

namespace {

struct RegisterDependencySlot {
    platform::Ref<RegisterDependencySingleton> instance;
};

template <class T>
T& FindStep(const platform::Component& owner)
{
    auto* step = owner.getComponentInChildren<T>(true);
    if (step == nullptr) throw std::logic_error("the registration wizard misses one of its steps");
    return *step;
}

// info and ok point into the RegisterFlow, which must outlive the awaited step, while the Ref and
// the token are copied into the coroutine. On back the earlier answer stays untouched and ok alone
// reports the move.
platform::Task<void> NameStep(platform::Ref<IRegisterName> step, bool canBack, DataType::RegisterInfo* info, bool* ok,
                              platform::CancellationToken ct)
{
    const auto [forward, name] = co_await step->Register(canBack, ct);
    if (forward) info->Name = name;
    *ok = forward;
}

platform::Task<void> GenderStep(platform::Ref<IRegisterGender> step, bool canBack, DataType::RegisterInfo* info,
                                bool* ok, platform::CancellationToken ct)
{
    const auto [forward, gender] = co_await step->Register(canBack, ct);
    if (forward) info->Gender = gender;
    *ok = forward;
}

platform::Task<void> AvatarStep(platform::Ref<Avatar::AvatarSelect::ISelectAvatarId> step, int defaultId,
                                DataType::RegisterInfo* info, bool* ok, platform::CancellationToken ct)
{
    const auto [forward, id] = co_await step->Register(defaultId, nullptr, ct);
    if (forward) info->AvatarId = id;
    *ok = forward;
}

platform::Task<void> CheckStep(platform::Ref<IRegisterCheck> step, DataType::RegisterInfo info, ICallRegister* call,
                               bool* ok, platform::CancellationToken ct)
{
    *ok = co_await step->Check(info, *call, ct);
}

}  // namespace

RegisterDependencySingleton* RegisterDependencySingleton::Instance()
{
    const auto* slot = platform::AppContext::current().slots().find<RegisterDependencySlot>();
    return slot != nullptr ? slot->instance.get() : nullptr;
}

void RegisterDependencySingleton::onCreate()
{
    auto& slot = context().slots().get<RegisterDependencySlot>();
    // The first instance wins; a later one destroys its own scene object and leaves the slot
    // alone.
    if (slot.instance) {
        sceneObject().destroy();
        return;
    }
    slot.instance = platform::Ref<RegisterDependencySingleton>(this);
}

void RegisterFlow::onCreate()
{
    Network::Api::OstrelApiAccessor::CreateWhenInstanceIsNull(
        [] { return std::make_shared<Network::Api::OstrelApi>(); });
    _accountRegister =
        std::make_unique<AccountRegisterToServer>(Network::Api::OstrelApiAccessor::Accessor()->UserApiAccess());
    _registerInfo = DataType::RegisterInfo("", Gender::Male, -1);
    if (auto* dependency = RegisterDependencySingleton::Instance()) _avatarOrderTable = dependency->AvatarOrder();
    SetProcessOrder(FindStep<IRegisterName>(*this), FindStep<IRegisterGender>(*this),
                    FindStep<Avatar::AvatarSelect::ISelectAvatarId>(*this), FindStep<IRegisterCheck>(*this));
    PrepareInfoFlow(platform::cancellationTokenOnDestroy(*this)).forget();
}

void RegisterFlow::SetProcessOrder(IRegisterName& name, IRegisterGender& gender,
                                   Avatar::AvatarSelect::ISelectAvatarId& avatar, IRegisterCheck& check)
{
    auto& prefs = platform::PhoneStorage::of(context()).preferences();
    _processOrder.clear();
    _stepOk = false;
    // No stored uuid means no account yet, so the name is asked for; otherwise the stored name
    // goes into the answers. Example: with uuid and gender stored but no avatar, the list is
    // avatar, confirmation, and _processIndex runs 0, 1, 2.
    if (prefs.getString(PrefsKey::UuidKey, "").empty()) {
        const platform::Ref<IRegisterName> step(name);
        _processOrder.push_back([this, step](platform::CancellationToken ct) {
            return NameStep(step, _processIndex > 0, &_registerInfo, &_stepOk, ct);
        });
    } else {
        _registerInfo.Name = prefs.getString(PrefsKey::NameKey, "");
    }
    const int storedGender = prefs.getInt(PrefsKey::GenderIdKey, -1);
    if (storedGender == -1) {
        const platform::Ref<IRegisterGender> step(gender);
        // _processIndex is read when the step runs, not when it is queued: behind the name step it
        // is 1 and back is offered, as the first step it is 0 and back is hidden.
        _processOrder.push_back([this, step](platform::CancellationToken ct) {
            return GenderStep(step, _processIndex > 0, &_registerInfo, &_stepOk, ct);
        });
    } else {
        _registerInfo.Gender = static_cast<Gender>(storedGender);
    }
    const int storedAvatar = prefs.getInt(PrefsKey::AvatarIdKey, -1);
    if (storedAvatar == -1) {
        const platform::Ref<Avatar::AvatarSelect::ISelectAvatarId> step(avatar);
        _processOrder.push_back([this, step](platform::CancellationToken ct) {
            // GetDefaultSelectedId is also evaluated when the step runs, after the gender step has
            // filled in the gender it depends on.
            return AvatarStep(step, GetDefaultSelectedId(), &_registerInfo, &_stepOk, ct);
        });
    } else {
        _registerInfo.AvatarId = storedAvatar;
    }
    const platform::Ref<IRegisterCheck> step(check);
    _processOrder.push_back(
        [this, step](platform::CancellationToken ct) { return CheckStep(step, _registerInfo, this, &_stepOk, ct); });
}

int RegisterFlow::GetDefaultSelectedId() const
{
    if (_registerInfo.AvatarId != -1) return _registerInfo.AvatarId;
    if (!_avatarOrderTable) return -1;
    const Avatar::Category category = _registerInfo.Gender == Gender::Male ? Avatar::Category::Male
        : _registerInfo.Gender == Gender::Female                           ? Avatar::Category::Female
                                                                           : Avatar::Category::Other;
    // The first entry of the category wins, so the table's order decides the default; no match
    // gives -1.
    for (const auto& datum : _avatarOrderTable->Data())
        if (datum.Category() == category) return datum.Id();
    return -1;
}

platform::Task<void> RegisterFlow::PrepareInfoFlow(platform::CancellationToken ct)
{
    while (!ct.isCancellationRequested()) {
        GenericUIParts::LoadScreenController::SetActive(false);
        co_await _processOrder[static_cast<std::size_t>(_processIndex)](ct);
        Move(_stepOk);
        // Confirming the last step makes the index equal the size: with four steps, 3 becomes 4,
        // which is no valid index, so the loop must end before the next round.
        if (_processIndex >= static_cast<int>(_processOrder.size())) break;
    }
    // Only a wizard that really went through every step ends in the title.
    if (ct.isCancellationRequested() || _processIndex < static_cast<int>(_processOrder.size())) co_return;
    // The uuid is read only now, since a new account gets one during the confirmation step.
    PreBoot::BackendLoginManager::Instance().backendLogin(
        platform::PhoneStorage::of(context()).preferences().getString(PrefsKey::UuidKey, ""));
    context().scenes().loadScene(SceneNames::Top);
}

void RegisterFlow::Move(bool ok)
{
    // Back on the first step leaves the index at 0, so that step is shown again.
    if (ok) ++_processIndex;
    else if (_processIndex > 0) --_processIndex;
}

platform::Task<bool> RegisterFlow::IgniteRegister(platform::CancellationToken ct)
{
    // RegisterCheck::Check calls this on submit while the confirmation step is still being
    // awaited; the result decides whether its panel switches to the done view.
    co_return co_await _accountRegister->BootRegister(_registerInfo, ct);
}

}  // namespace Register
