/*
 * Runs the chooser from opening to result. onCreate has the panes built, and Register shows the
 * panel, presets the selection and waits for a button. Meanwhile taps on panes arrive through
 * SetAvatar and change _selectedAvatar, which OnChanged passes back to the panes.
 */
#include "screens/avatar/AvatarSelect.hpp"

#include "platform/runtime/SceneObject.hpp"
#include "platform/task/WhenAny.hpp"
#include "screens/avatar/PaneGenerator.hpp"
#include "screens/common/SharedDialogs.hpp"

namespace Avatar::AvatarSelect {

AvatarSelect::AvatarSelect(Parts parts, const AvatarOrderTable* orderTable)
    : _submit(parts.submit),
      _back(parts.back),
      _selectedFrame(std::move(parts.selectedFrame)),
      _unSelectedFrame(std::move(parts.unSelectedFrame)),
      _orderTable(orderTable)
{}

void AvatarSelect::onCreate()
{
    auto* generator = getComponentInChildren<PaneGenerator>(true);
    if (generator == nullptr || _orderTable == nullptr) return;
    // The frames must be handed over first, since Generate copies them into each row it makes.
    generator->Inject(_selectedFrame, _unSelectedFrame);
    generator->Generate(*_orderTable);
}

platform::Task<std::pair<bool, int>> AvatarSelect::Register(int defaultId, AsyncIdCallBack asyncIdCallBack,
                                                            platform::CancellationToken cancellationToken)
{
    sceneObject().setActive(true);
    // An unknown id or a missing table leaves nothing selected, so submit is refused until a pane
    // is tapped.
    const AvatarDatum* initial = _orderTable ? _orderTable->FindById(defaultId) : nullptr;
    _selectedAvatar.setValue(initial ? std::optional<AvatarDatum>(*initial) : std::nullopt);
    while (true) {
        const std::size_t pressed =
            co_await platform::whenAny(_submit->nextClick(cancellationToken), _back->nextClick(cancellationToken));
        // The index follows the argument order of whenAny: 0 is submit, 1 is back.
        if (pressed == 1) {
            sceneObject().setActive(false);
            co_return std::pair<bool, int>(false, -1);
        }
        if (ValidateAvatar(_selectedAvatar.value())) break;
    }
    // Taken before the callback is awaited, so a tap during the confirmation cannot change the id
    // returned.
    const int id = _selectedAvatar.value()->Id();
    bool ok = true;
    if (asyncIdCallBack) ok = co_await asyncIdCallBack(id, cancellationToken);
    // The panel stays open during the callback and closes even when it refuses.
    sceneObject().setActive(false);
    co_return std::pair<bool, int>(ok, id);
}

bool AvatarSelect::ValidateAvatar(const std::optional<AvatarDatum>& avatar)
{
    if (avatar) return true;
    Screens::PopUpSingleMenu("Error", AvatarNotSelected, nullptr, true);
    return false;
}

}  // namespace Avatar::AvatarSelect
