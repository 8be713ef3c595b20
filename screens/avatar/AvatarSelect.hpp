#pragma once
// The avatar chooser: a grid of tappable panes built once from the avatar list, rows of
// a fixed capacity; submit (with an optional awaited confirmation step) and back.
#include <memory>

#include "platform/reactive/ReactiveProperty.hpp"
#include "platform/runtime/Component.hpp"
#include "platform/runtime/Ref.hpp"
#include "platform/runtime/SceneObject.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Graphic.hpp"
#include "screens/avatar/ISelectAvatarId.hpp"

namespace Avatar::AvatarSelect {

class AvatarSelect : public platform::Component, public ISelectAvatarId {
public:
    static constexpr const char* AvatarNotSelected = "アバターを選択してください。";

    struct Parts {
        platform::Button* submit = nullptr;
        platform::Button* back = nullptr;
        platform::SceneObject* grid = nullptr;  // rows are made below it
        int generateCapacity = 4;
        platform::Sprite selectedFrame{"avatar_frame_selected"};
        platform::Sprite unSelectedFrame{"avatar_frame"};
        // Gives a new row or pane its look (size and place); may be empty.
        std::function<void(platform::SceneObject& row, int rowIndex)> styleRow;
        std::function<void(platform::SceneObject& pane, int indexInRow)> stylePane;
    };

    AvatarSelect(Parts parts, const AvatarOrderTable* orderTable);

    platform::Task<std::pair<bool, int>> Register(int defaultId, AsyncIdCallBack asyncIdCallBack,
                                                  platform::CancellationToken cancellationToken) override;
    void SetAvatar(const AvatarDatum* avatar) { _selectedAvatar.setValue(std::move(avatar)); }
    const platform::ReactiveProperty<const AvatarDatum*>& OnChanged() const { return _selectedAvatar; }
    static bool ValidateAvatar(const AvatarDatum* avatar);

protected:
    void onCreate() override;

private:
    void Generate();

    Parts _parts;
    platform::Ref<platform::Button> _submit;
    platform::Ref<platform::Button> _back;
    const AvatarOrderTable* _orderTable;
    platform::ReactiveProperty<const AvatarDatum*> _selectedAvatar{nullptr};
};

// One pane: its frame and check mark follow the selection; a tap selects its avatar.
class AvatarInfoHavePane : public platform::Component {
public:
    AvatarInfoHavePane(const AvatarDatum* avatar, platform::Image& frame, platform::Image& check,
                       platform::Sprite selectedFrameSource, platform::Sprite unselectedFrameSource);

protected:
    void onStart() override;

private:
    platform::Task<void> TapLoop(AvatarSelect* panel, platform::CancellationToken ct);

    const AvatarDatum* _selfAvatar;
    platform::Ref<platform::Image> _frame;
    platform::Ref<platform::Image> _check;
    platform::Sprite _selectedFrameSource;
    platform::Sprite _unselectedFrameSource;
};

}  // namespace Avatar::AvatarSelect
