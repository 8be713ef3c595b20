/*
 * Shows the profile and runs the name and avatar changes, each as a coroutine under the token of
 * _life, which onDestroy cancels. SetStatus is the normal way in: it sets _userName, saves the
 * record and draws profile and avatar, and the name input can start a rename only from then on.
 * FailedLoad draws the saved record instead. Both changes touch the stored and shown data only
 * after their form has handed back a result, so an abandoned change leaves the page as it was.
 */
#include "screens/mypage/MyPageController.hpp"

#include "foundation/FormatError.hpp"
#include "foundation/LoadScreenController.hpp"
#include "foundation/NoticeAccessor.hpp"
#include "foundation/PrefsKey.hpp"
#include "game/savedata/PlayerRecordSaveData.hpp"
#include "platform/runtime/SceneObject.hpp"
#include "platform/task/OperationCanceledException.hpp"
#include "screens/avatar/AvatarSelect.hpp"
#include "screens/common/SharedDialogs.hpp"
#include "screens/outgame/OutGameParts.hpp"

namespace MyPage {

void MyPageViewer::onCreate()
{
    for (auto* viewer : sceneObject().getComponentsInChildren<Avatar::AvatarViewer>(true))
        _avatarViewers.emplace_back(*viewer);
}

// Null only disables the images; it hands the viewers no new avatar.
void MyPageViewer::SetAvatar(const Avatar::AvatarDatum* avatar)
{
    for (auto& viewer : _avatarViewers) {
        if (!viewer) continue;
        if (auto* image = viewer->getComponent<platform::Image>()) image->setEnabled(avatar != nullptr);
        if (avatar != nullptr) viewer->SetAvatar(*avatar);
    }
}

MyPageController::MyPageController(MyPageViewer& viewer, NameInput& nameInput, platform::Button& avatarChange)
    : _myPageViewer(viewer), _nameInput(nameInput), _avatarChange(avatarChange)
{}

void MyPageController::onCreate()
{
    _selectAvatarId = sceneObject().getComponentInChildren<Avatar::AvatarSelect::AvatarSelect>(true);
    _userApiAccess = OutGame::Api()->UserApiAccess();
}

void MyPageController::onStart()
{
    _nameInput->Initialize(_userApiAccess, [this] {
        // _userName is empty until a profile has been set, so a press before that is ignored, as
        // is one during a running rename.
        if (_nameChangeRunning || !_userName) return;
        NameChangeFlow(_life.token()).forget();
    });
    _avatarChange->onClick().subscribe([this](platform::Unit) { ChangeAvatar(_life.token()).forget(); }).addTo(*this);
}

void MyPageController::onDestroy()
{
    _life.cancel();
}

void MyPageController::SaveMyStatus(const UserData& data)
{
    SaveData::PlayerRecordSaveData::SaveMyStatus(data);
}

void MyPageController::SetStatus(const UserData& receiveData)
{
    _userName = receiveData.Name();
    SaveMyStatus(receiveData);
    _myPageViewer->ProfileView().OutPut(receiveData);
    // The avatar comes from the preferences, not from receiveData.
    ShowStoredAvatar();
}

// Does not set _userName, so a rename can't start from old data; the name input is deactivated as
// well.
void MyPageController::FailedLoad()
{
    GenericUIParts::NoticeAccessor::PopUp(FailedLoadNotice);
    OutputPrevState();
    _nameInput->Deactivate();
}

void MyPageController::OutputPrevState()
{
    auto& prefs = OutGame::Prefs(context());
    const std::string uuid = prefs.getString(PrefsKey::UuidKey, "");
    const std::string name = prefs.getString(PrefsKey::NameKey, "");
    const auto cached = SaveData::PlayerRecordSaveData::Load();
    // The uuid and name come from the preferences either way; only the figures depend on a saved
    // record, and without one the Unknown profile fills in.
    const UserData shown = cached
        ? cached->ConvertToUserData(uuid, name)
        : UserData(uuid, name, std::make_shared<UserData::Profile>(UserData::Profile::Unknown()));
    _myPageViewer->ProfileView().OutPut(shown);
}

void MyPageController::ShowStoredAvatar()
{
    const int id = OutGame::Prefs(context()).getInt(PrefsKey::AvatarIdKey, -1);
    _myPageViewer->SetAvatar(_avatarOrder->FindById(id));
}

UserData MyPageController::CachedProfileNamed(const std::string& name) const
{
    // Without a saved record a default one supplies the figures, so a renamed user still gets a
    // profile to look at.
    const auto cached = SaveData::PlayerRecordSaveData::Load().value_or(SaveData::PlayerRecordSaveData());
    return cached.ConvertToUserData(OutGame::Prefs(context()).getString(PrefsKey::UuidKey, ""), name);
}

platform::Task<void> MyPageController::NameChangeFlow(platform::CancellationToken ct)
{
    // Set before the first await, so a second press finds it up.
    _nameChangeRunning = true;
    try {
        const std::optional<std::string> changed = co_await _nameInput->BootChangeFlow(_userName.value_or(""), ct);
        // No name or an empty one ends the flow with the old profile untouched and no dialog.
        if (!changed || changed->empty()) {
            GenericUIParts::LoadScreenController::SetActive(false);
            _nameChangeRunning = false;
            co_return;
        }
        GenericUIParts::LoadScreenController::SetActive(true);
        const std::string uuid = OutGame::Prefs(context()).getString(PrefsKey::UuidKey, "");
        const auto response = co_await _userApiAccess->GetUserData(uuid, std::nullopt, ct);
        std::optional<UserData> fetched;
        if (response.receiveData() && response.receiveData()->data) {
            try {
                fetched = response.receiveData()->data->ConvertToUserData(std::nullopt);
            } catch (const FormatError&) {
                fetched.reset();
            }
        }
        // The server has the new name either way; without a readable profile the cached
        // figures are shown under it.
        const UserData shown = fetched ? *fetched : CachedProfileNamed(*changed);
        // Taken from the profile shown, so the next rename starts from the name on the page. A
        // fetched name wins over the typed one.
        _userName = shown.Name();
        SaveMyStatus(shown);
        _myPageViewer->ProfileView().OutPut(shown);
        GenericUIParts::LoadScreenController::SetActive(false);
        Screens::PopUpSingleMenu("Succeeded", NameChanged, nullptr, true);
    } catch (const platform::OperationCanceledException&) {
        // The load screen is not part of this page and could stay up after it without this.
        GenericUIParts::LoadScreenController::SetActive(false);
    }
    _nameChangeRunning = false;
}

platform::Task<void> MyPageController::ChangeAvatar(platform::CancellationToken ct)
{
    // Null when onCreate found no avatar selector below this object; the button then does nothing.
    if (_selectAvatarId == nullptr) co_return;
    try {
        const int stored = OutGame::Prefs(context()).getInt(PrefsKey::AvatarIdKey, -1);
        // The selector gets the server request as a callback and hands back the outcome with the
        // id, which is used only when ok is true.
        const auto [ok, id] = co_await _selectAvatarId->Register(
            stored,
            [this](int avatarId, platform::CancellationToken token) { return RequestChangeAvatar(avatarId, token); },
            ct);
        if (!ok) co_return;
        auto& prefs = OutGame::Prefs(context());
        prefs.setInt(PrefsKey::AvatarIdKey, id);
        prefs.save();
        _myPageViewer->SetAvatar(_avatarOrder->FindById(id));
    } catch (const platform::OperationCanceledException&) {
        GenericUIParts::LoadScreenController::SetActive(false);
    }
}

platform::Task<bool> MyPageController::RequestChangeAvatar(int id, platform::CancellationToken ct)
{
    // Held in an optional so that the scope can end before the failure dialog shows; a thrown
    // cancellation still ends it on unwinding.
    std::optional<GenericUIParts::LoadingScope> loading(std::in_place);
    // Only the request uses the server's form of the id; the preferences keep the unconverted one.
    const auto response = co_await _userApiAccess->ChangeAvatar(Avatar::AvatarIdHelper::ToAvatarIdInServer(id),
                                                                std::nullopt, std::nullopt, ct);
    loading.reset();
    if (!response.IsSucceed()) {
        Screens::PopUpSingleMenu("Failed", AvatarFailed, nullptr, true);
        co_return false;
    }
    co_return true;
}

}  // namespace MyPage
