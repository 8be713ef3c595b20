#pragma once
// What an avatar chooser offers to views, and two views of an avatar picture.
#include <optional>

#include "foundation/AvatarData.hpp"
#include "platform/reactive/Observable.hpp"
#include "platform/runtime/Component.hpp"
#include "platform/runtime/Ref.hpp"

namespace Avatar {

namespace Interfaces {

// The avatar selected now; none when nothing is.
class IChangeSelectedAvatar {
public:
    virtual platform::Observable<std::optional<AvatarDatum>> OnChanged() const = 0;

protected:
    ~IChangeSelectedAvatar() = default;
};

class ISetAvatar {
public:
    virtual void SetAvatar(const AvatarDatum& avatar) = 0;

protected:
    ~ISetAvatar() = default;
};

}  // namespace Interfaces

// Shows the avatar that the nearest IChangeSelectedAvatar (own object or a
// parent) selects: its front picture, or no image when none is selected.
class AvatarViewer : public platform::Component {
public:
    void SetSceneData(platform::Image& view) { _view = platform::Ref<platform::Image>(view); }
    // Sets the front picture (the image stays as enabled as it was).
    void SetAvatar(const AvatarDatum& avatar);

protected:
    void onStart() override;

private:
    platform::Ref<platform::Image> _view;
};

// Shows the avatar of an id from an order table, front or side.
class SimpleAvatarView : public platform::Component {
public:
    void SetSceneData(const AvatarOrderTable& orderTable, platform::Image& viewImage, bool viewBySide)
    {
        _orderTable = &orderTable;
        _viewImage = platform::Ref<platform::Image>(viewImage);
        _viewBySide = viewBySide;
    }
    // An id not in the table logs "Id {id} is not found." and hides the image.
    void Output(int avatarId);

private:
    const AvatarOrderTable* _orderTable = &AvatarOrderTable::Shared();
    platform::Ref<platform::Image> _viewImage;
    bool _viewBySide = false;
};

}  // namespace Avatar
