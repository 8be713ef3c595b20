#pragma once
// The avatar chooser: a grid of tappable panes that its PaneGenerator builds once from
// the avatar list; submit (with an optional awaited confirmation step) and back.
#include <optional>

#include "foundation/AvatarViews.hpp"
#include "platform/reactive/ReactiveProperty.hpp"
#include "platform/runtime/Component.hpp"
#include "platform/runtime/Ref.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Graphic.hpp"
#include "screens/avatar/ISelectAvatarId.hpp"

namespace Avatar::AvatarSelect {

class AvatarSelect : public platform::Component,
                     public ISelectAvatarId,
                     public Interfaces::IChangeSelectedAvatar,
                     public Interfaces::ISetAvatar {
public:
    static constexpr const char* AvatarNotSelected = "アバターを選択してください。";

    struct Parts {
        platform::Button* submit = nullptr;
        platform::Button* back = nullptr;
        platform::Sprite selectedFrame{"avatar_frame_selected"};
        platform::Sprite unSelectedFrame{"avatar_frame"};
    };

    AvatarSelect(Parts parts, const AvatarOrderTable* orderTable);

    platform::Task<std::pair<bool, int>> Register(int defaultId, AsyncIdCallBack asyncIdCallBack,
                                                  platform::CancellationToken cancellationToken) override;
    void SetAvatar(const AvatarDatum& avatar) override { _selectedAvatar.setValue(avatar); }
    platform::Observable<std::optional<AvatarDatum>> OnChanged() const override
    {
        return _selectedAvatar.asObservable();
    }
    static bool ValidateAvatar(const std::optional<AvatarDatum>& avatar);

protected:
    // The grid is built the first time the panel is active.
    void onCreate() override;

private:
    platform::Ref<platform::Button> _submit;
    platform::Ref<platform::Button> _back;
    platform::Sprite _selectedFrame;
    platform::Sprite _unSelectedFrame;
    const AvatarOrderTable* _orderTable;
    platform::ReactiveProperty<std::optional<AvatarDatum>> _selectedAvatar{std::nullopt};
};

}  // namespace Avatar::AvatarSelect
