#pragma once
// One pane of the avatar chooser: its frame and check mark follow the selection of the
// nearest chooser above it, and a tap makes its avatar the selection.
#include <optional>

#include "foundation/AvatarViews.hpp"
#include "platform/runtime/Component.hpp"
#include "platform/runtime/Ref.hpp"
#include "platform/task/CancellationToken.hpp"
#include "platform/task/Task.hpp"
#include "platform/ui/Graphic.hpp"

namespace Avatar::AvatarSelect {

class AvatarInfoHavePane : public platform::Component {
public:
    AvatarInfoHavePane(platform::Image& avatar, platform::Image& frame, platform::Image& check);

    // The avatar this pane stands for (its front picture shown) and the two frame looks.
    void Inject(const AvatarDatum& avatar, platform::Sprite selectedFrameSource,
                platform::Sprite unselectedFrameSource);

protected:
    void onStart() override;

private:
    platform::Task<void> TapLoop(Interfaces::ISetAvatar* panel, platform::CancellationToken ct);

    platform::Ref<platform::Image> _avatar;
    platform::Ref<platform::Image> _frame;
    platform::Ref<platform::Image> _check;
    platform::Sprite _selectedFrameSource;
    platform::Sprite _unselectedFrameSource;
    std::optional<AvatarDatum> _selfAvatar;
};

}  // namespace Avatar::AvatarSelect
