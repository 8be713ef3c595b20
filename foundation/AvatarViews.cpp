/*
 * Puts avatar pictures into images along two routes: AvatarViewer follows a selection source found
 * at start, and SimpleAvatarView looks up an id on request. Both tolerate an image that is not
 * there.
 */
#include "foundation/AvatarViews.hpp"

#include <string>

#include "platform/runtime/AppContext.hpp"
#include "platform/runtime/SceneObject.hpp"

namespace Avatar {

void AvatarViewer::onStart()
{
    auto* source = getComponentInParent<Interfaces::IChangeSelectedAvatar>(true);
    // Without a source nothing is subscribed, and only SetAvatar changes the picture.
    if (source == nullptr) return;
    // Ends with this viewer, so a source that outlives it never calls into it.
    source->OnChanged()
        .subscribe([this](const std::optional<AvatarDatum>& avatar) {
            if (!_view) return;
            if (!avatar) {
                _view->setEnabled(false);
                return;
            }
            _view->setEnabled(true);
            _view->setSprite(avatar->FrontVisual());
        })
        .addTo(*this);
}

void AvatarViewer::SetAvatar(const AvatarDatum& avatar)
{
    if (_view) _view->setSprite(avatar.FrontVisual());
}

void SimpleAvatarView::Output(int avatarId)
{
    // A null table is treated like an unknown id.
    const AvatarDatum* datum = _orderTable != nullptr ? _orderTable->FindById(avatarId) : nullptr;
    if (datum == nullptr) {
        context().log().warning("Id " + std::to_string(avatarId) + " is not found.");
        if (_viewImage) _viewImage->setEnabled(false);
        return;
    }
    if (!_viewImage) return;
    // Enables the image again, since an earlier unknown id may have hidden it.
    _viewImage->setEnabled(true);
    _viewImage->setSprite(_viewBySide ? datum->SideVisual() : datum->FrontVisual());
}

}  // namespace Avatar
