#include "screens/avatar/AvatarSelect.hpp"

#include "platform/task/DestroyToken.hpp"
#include "platform/task/WhenAny.hpp"
#include "screens/common/SharedDialogs.hpp"

namespace Avatar::AvatarSelect {

AvatarSelect::AvatarSelect(Parts parts, const AvatarOrderTable* orderTable)
    : _parts(std::move(parts)), _submit(_parts.submit), _back(_parts.back), _orderTable(std::move(orderTable))
{}

void AvatarSelect::onCreate()
{
    Generate();
}

void AvatarSelect::Generate()
{
    if (!_orderTable || _parts.grid == nullptr) return;
    platform::SceneObject* row = nullptr;
    int inRow = 0;
    int rows = 0;
    for (const auto& entry : _orderTable->Data()) {
        const AvatarDatum* datum = &entry;
        if (row == nullptr || inRow >= _parts.generateCapacity) {
            row = &_parts.grid->createChild("Row" + std::to_string(rows));
            if (_parts.styleRow) _parts.styleRow(*row, rows);
            ++rows;
            inRow = 0;
        }
        auto& pane = row->createChild("Avatar" + std::to_string(datum->Id()));
        auto& frame = pane.addComponent<platform::Image>();
        auto& picture = pane.createChild("Picture").addComponent<platform::Image>();
        picture.setSprite(datum->FrontVisual());
        picture.setRaycastTarget(false);
        auto& check = pane.createChild("Check").addComponent<platform::Image>();
        check.setSprite(platform::Sprite("icon_check"));
        check.setRaycastTarget(false);
        pane.addComponent<platform::TapTarget>();
        pane.addComponent<AvatarInfoHavePane>(datum, frame, check, _parts.selectedFrame, _parts.unSelectedFrame);
        if (_parts.stylePane) _parts.stylePane(pane, inRow);
        ++inRow;
    }
}

platform::Task<std::pair<bool, int>> AvatarSelect::Register(int defaultId, AsyncIdCallBack asyncIdCallBack,
                                                            platform::CancellationToken cancellationToken)
{
    sceneObject().setActive(true);
    _selectedAvatar.setValue(_orderTable ? _orderTable->FindById(defaultId) : nullptr);
    while (true) {
        const std::size_t pressed =
            co_await platform::whenAny(_submit->nextClick(cancellationToken), _back->nextClick(cancellationToken));
        if (pressed == 1) {
            sceneObject().setActive(false);
            co_return std::pair<bool, int>(false, -1);
        }
        if (ValidateAvatar(_selectedAvatar.value())) break;
    }
    const int id = _selectedAvatar.value()->Id();
    bool ok = true;
    if (asyncIdCallBack) ok = co_await asyncIdCallBack(id, cancellationToken);
    sceneObject().setActive(false);
    co_return std::pair<bool, int>(ok, id);
}

bool AvatarSelect::ValidateAvatar(const AvatarDatum* avatar)
{
    if (avatar) return true;
    Screens::PopUpSingleMenu("Error", AvatarNotSelected, nullptr, true);
    return false;
}

AvatarInfoHavePane::AvatarInfoHavePane(const AvatarDatum* avatar, platform::Image& frame, platform::Image& check,
                                       platform::Sprite selectedFrameSource, platform::Sprite unselectedFrameSource)
    : _selfAvatar(std::move(avatar)),
      _frame(frame),
      _check(check),
      _selectedFrameSource(std::move(selectedFrameSource)),
      _unselectedFrameSource(std::move(unselectedFrameSource))
{}

void AvatarInfoHavePane::onStart()
{
    auto* panel = getComponentInParent<AvatarSelect>(true);
    if (panel == nullptr) return;
    panel->OnChanged()
        .subscribe([this](const AvatarDatum* value) {
            const bool mine = value == _selfAvatar;
            _frame->setSprite(mine ? _selectedFrameSource : _unselectedFrameSource);
            _check->sceneObject().setActive(mine);
        })
        .addTo(*this);
    TapLoop(panel, platform::cancellationTokenOnDestroy(*this)).forget();
}

platform::Task<void> AvatarInfoHavePane::TapLoop(AvatarSelect* panel, platform::CancellationToken ct)
{
    auto* tap = getComponent<platform::TapTarget>();
    while (tap != nullptr && !ct.isCancellationRequested()) {
        co_await tap->nextTap(ct);
        panel->SetAvatar(_selfAvatar);
    }
}

}  // namespace Avatar::AvatarSelect
