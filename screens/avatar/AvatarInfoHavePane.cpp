/*
 * Ties one pane to the chooser above it in both directions. A tap only reports the pane's avatar
 * to the chooser; the frame and check mark change when the selection comes back through OnChanged.
 */
#include "screens/avatar/AvatarInfoHavePane.hpp"

#include "platform/runtime/SceneObject.hpp"
#include "platform/task/DestroyToken.hpp"
#include "platform/ui/Button.hpp"

namespace Avatar::AvatarSelect {

AvatarInfoHavePane::AvatarInfoHavePane(platform::Image& avatar, platform::Image& frame, platform::Image& check)
    : _avatar(avatar), _frame(frame), _check(check)
{}

void AvatarInfoHavePane::Inject(const AvatarDatum& avatar, platform::Sprite selectedFrameSource,
                                platform::Sprite unselectedFrameSource)
{
    // Must be set before onStart runs, because TapLoop ends at once when there is no avatar.
    _selfAvatar = avatar;
    _avatar->setSprite(avatar.FrontVisual());
    _selectedFrameSource = std::move(selectedFrameSource);
    _unselectedFrameSource = std::move(unselectedFrameSource);
}

void AvatarInfoHavePane::onStart()
{
    if (auto* source = getComponentInParent<Interfaces::IChangeSelectedAvatar>(true)) {
        source->OnChanged()
            .subscribe([this](const std::optional<AvatarDatum>& value) {
                // Without has_value, a pane that has no avatar would equal an empty selection and
                // show as selected.
                const bool mine = value.has_value() && value == _selfAvatar;
                _frame->setSprite(mine ? _selectedFrameSource : _unselectedFrameSource);
                _check->sceneObject().setActive(mine);
            })
            .addTo(*this);
    }
    // The loop runs on after onStart returns, so the token tied to this component's destruction is
    // what ends it.
    if (auto* panel = getComponentInParent<Interfaces::ISetAvatar>(true))
        TapLoop(panel, platform::cancellationTokenOnDestroy(*this)).forget();
}

platform::Task<void> AvatarInfoHavePane::TapLoop(Interfaces::ISetAvatar* panel, platform::CancellationToken ct)
{
    auto* tap = getComponent<platform::TapTarget>();
    while (tap != nullptr && _selfAvatar && !ct.isCancellationRequested()) {
        co_await tap->nextTap(ct);
        panel->SetAvatar(*_selfAvatar);
    }
}

}  // namespace Avatar::AvatarSelect
