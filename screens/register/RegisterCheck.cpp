/*
 * Runs the confirmation panel: it publishes the answers, waits for submit or back, and registers
 * through the ICallRegister it is given. Check pushes the answers into one subject, from which the
 * avatar image and NameView each draw their part. The panel has two sets of objects, one for
 * asking and one for done, and SwitchView shows one while hiding the other.
 */
#include "screens/register/RegisterCheck.hpp"

#include "platform/task/WhenAny.hpp"
#include "screens/register/RegisterFlow.hpp"

namespace Register::RegisterCheck {

RegisterCheck::RegisterCheck(const Parts& parts, const Avatar::AvatarOrderTable* orderTable)
    : _submit(parts.submit),
      _back(parts.back),
      _gameStart(parts.gameStart),
      _avatarView(parts.avatarView),
      _orderTable(std::move(orderTable))
{
    for (auto* object : parts.askViewObjects) _askViewObjects.emplace_back(object);
    for (auto* object : parts.doneViewObjects) _doneViewObjects.emplace_back(object);
}

const Avatar::AvatarOrderTable* RegisterCheck::OrderTable()
{
    if (!_orderTable)
        if (auto* dependency = RegisterDependencySingleton::Instance()) _orderTable = dependency->AvatarOrder();
    return _orderTable;
}

platform::Observable<const Avatar::AvatarDatum*> RegisterCheck::OnChanged()
{
    // The table is fetched once per call and captured, so each later emission looks up its
    // AvatarId in that same table.
    const auto table = OrderTable();
    return _registerInfo.asObservable().select(
        [table](const DataType::RegisterInfo& info) { return table ? table->FindById(info.AvatarId) : nullptr; });
}

void RegisterCheck::onCreate()
{
    if (!_avatarView) return;
    OnChanged()
        .subscribe([this](const Avatar::AvatarDatum* avatar) {
            // An id without a table entry arrives as null and leaves the previous sprite in place.
            if (avatar && _avatarView) _avatarView->setSprite(avatar->FrontVisual());
        })
        .addTo(*this);
}

void RegisterCheck::SwitchView(bool isAsk)
{
    for (auto& object : _askViewObjects)
        if (object) object->setActive(isAsk);
    for (auto& object : _doneViewObjects)
        if (object) object->setActive(!isAsk);
}

platform::Task<bool> RegisterCheck::Check(DataType::RegisterInfo registerInfo, ICallRegister& callRegister,
                                          platform::CancellationToken ct)
{
    // The coroutine keeps a pointer to the caller's object across its waits, so that object must
    // outlive Check; RegisterFlow passes itself.
    ICallRegister* call = &callRegister;
    sceneObject().setActive(true);
    SwitchView(true);
    _registerInfo.onNext(registerInfo);
    while (true) {
        const std::size_t pressed = co_await platform::whenAny(_submit->nextClick(ct), _back->nextClick(ct));
        if (pressed == 1) {
            sceneObject().setActive(false);
            co_return false;
        }
        if (co_await call->IgniteRegister(ct)) break;
    }
    SwitchView(false);
    // Back is no longer awaited here: once registered, the step can end only forward.
    co_await _gameStart->nextClick(ct);
    co_return true;
}

void NameView::onStart()
{
    auto* check = getComponentInParent<RegisterCheck>(true);
    if (check == nullptr) return;
    check->OnSetNewInfo()
        .subscribe([this](const DataType::RegisterInfo& info) {
            if (_view) _view->setText(info.Name);
        })
        .addTo(*this);
}

}  // namespace Register::RegisterCheck
