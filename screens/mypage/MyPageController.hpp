/*
 * Splits the page into two components: MyPageViewer draws and knows nothing of the server, while
 * MyPageController holds the state and runs the changes. The controller is given its viewer, name
 * input and button at construction and finds the avatar selector and API access in onCreate. The
 * button and the name input are hooked up in onStart, when those are in place.
 */
#pragma once
// My Page: the user's profile and avatar, with the name and avatar changes. The title
// hands it the fetched profile (SetStatus) or says the fetch failed (FailedLoad).
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/AvatarData.hpp"
#include "foundation/AvatarViews.hpp"
#include "foundation/UserData.hpp"
#include "foundation/UserProfileView.hpp"
#include "foundation/net/IUserApiAccess.hpp"
#include "platform/runtime/Component.hpp"
#include "platform/runtime/Ref.hpp"
#include "platform/task/CancellationToken.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Graphic.hpp"
#include "screens/avatar/ISelectAvatarId.hpp"
#include "screens/mypage/NameInput.hpp"

namespace MyPage {

// Draws one profile and repeats one avatar on the viewers found below its object.
class MyPageViewer : public platform::Component {
public:
    explicit MyPageViewer(GenericUIParts::UserProfileView& profileView) : _profileView(profileView) {}

    GenericUIParts::UserProfileView& ProfileView() { return *_profileView; }
    // Null shows no avatar.
    void SetAvatar(const Avatar::AvatarDatum* avatar);

protected:
    void onCreate() override;

private:
    platform::Ref<GenericUIParts::UserProfileView> _profileView;
    // Filled once in onCreate; a SetAvatar before that reaches no viewer, and viewers added later
    // are not updated.
    std::vector<platform::Ref<Avatar::AvatarViewer>> _avatarViewers;
};

class MyPageController : public platform::Component {
public:
    static constexpr const char* FailedLoadNotice = "接続に失敗したため、過去のデータを表示します。";
    static constexpr const char* AvatarFailed = "アバターの変更に失敗しました。";
    static constexpr const char* NameChanged = "名前が変更されました。";

    MyPageController(MyPageViewer& viewer, NameInput& nameInput, platform::Button& avatarChange);

    void SetStatus(const UserData& receiveData);
    void FailedLoad();
    static void SaveMyStatus(const UserData& data);
    // Catches its own cancellation, so a caller may start it and forget the task.
    platform::Task<void> NameChangeFlow(platform::CancellationToken ct);
    platform::Task<void> ChangeAvatar(platform::CancellationToken ct);
    // True when the server accepted the avatar. Shows the failure dialog itself but stores
    // nothing; that is left to ChangeAvatar.
    platform::Task<bool> RequestChangeAvatar(int id, platform::CancellationToken ct);

    // Empty until SetStatus has run; a failed load does not fill it.
    const std::optional<std::string>& UserName() const { return _userName; }

protected:
    void onCreate() override;
    void onStart() override;
    void onDestroy() override;

private:
    void OutputPrevState();
    void ShowStoredAvatar();
    // The profile to show after a rename whose re-fetch brought nothing readable.
    UserData CachedProfileNamed(const std::string& name) const;

    const Avatar::AvatarOrderTable* _avatarOrder = &Avatar::AvatarOrderTable::Shared();
    platform::Ref<MyPageViewer> _myPageViewer;
    platform::Ref<NameInput> _nameInput;
    platform::Ref<platform::Button> _avatarChange;
    // Belongs to a child object and is not owned here.
    Avatar::AvatarSelect::ISelectAvatarId* _selectAvatarId = nullptr;
    std::shared_ptr<Network::Api::IUserApiAccess> _userApiAccess;
    std::optional<std::string> _userName;
    // Source of the token for both flows; cancelled once, in onDestroy.
    platform::CancellationSource _life;
    bool _nameChangeRunning = false;
};

}  // namespace MyPage
