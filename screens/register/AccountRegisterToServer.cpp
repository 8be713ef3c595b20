/*
 * Brings the player's name, gender and avatar to the server and mirrors them in the phone's
 * preferences. A stored uuid decides the path: without one an account is signed up, with one the
 * existing account is updated. Preferences are written after the server has accepted a value, so
 * after a failure they tell the next attempt what is still to be sent. The Boolean result says
 * whether the whole run went through; ordinary failures have already been reported in a dialog by
 * then.
 */
#include "screens/register/AccountRegisterToServer.hpp"

#include "foundation/DefineValues.hpp"
#include "foundation/GenderHelper.hpp"
#include "foundation/LoadScreenController.hpp"
#include "foundation/PrefsKey.hpp"
#include "foundation/StringUtility.hpp"
#include "platform/json/Json.hpp"
#include "platform/storage/PhoneStorage.hpp"
#include "screens/common/SharedDialogs.hpp"

namespace Register {

namespace {

constexpr const char* RetryLater = "しばらく経ってから再度お試しください。";
constexpr const char* UpdateFailed = "情報の登録に失敗しました。";
constexpr const char* NameRefused = "名前が不適切か、1~10文字になっていません。\nもう一度入力してください。";

platform::PreferencesStore& Prefs()
{
    return platform::PhoneStorage::current().preferences();
}

// The server numbers genders in its own way. Requests use this value, while preferences keep the
// local enum's number.
std::int32_t ToServerGender(Gender gender)
{
    return static_cast<std::int32_t>(GenderHelper::ToGenderInServer(gender));
}

// Puts the specific failure on the first line and the advice to try again later below it.
void Failed(const std::string& firstLine)
{
    Screens::PopUpSingleMenu("Failed", firstLine + "\n" + RetryLater, nullptr, true);
}

// The statistics a new account starts with.
std::string NewPlayerData()
{
    // Ordered, so the keys are written in the order they are set: win, lose, even, rate.
    platform::json::OrderedJson data;
    data["win"] = 0;
    data["lose"] = 0;
    data["even"] = 0;
    data["rate"] = 1500;
    return platform::json::writeCompact(data);
}

}  // namespace

platform::Task<bool> AccountRegisterToServer::BootRegister(DataType::RegisterInfo registerInfo,
                                                           platform::CancellationToken ct)
{
    const GenericUIParts::LoadingScope loading;
    // The uuid is stored as soon as sign-up succeeds, so an attempt that failed later, at the
    // avatar for example, comes back through UpdateAccount.
    if (Prefs().getString(PrefsKey::UuidKey, "").empty()) co_return co_await RegisterAccount(registerInfo, ct);
    co_return co_await UpdateAccount(registerInfo, ct);
}

// The answers come in by value: a coroutine may resume after the caller's own copy is gone.
platform::Task<bool> AccountRegisterToServer::RegisterAccount(DataType::RegisterInfo info,
                                                              platform::CancellationToken ct)
{
    // Made on the phone and sent with the sign-up. The same string is stored below, once the
    // account exists.
    const std::string pass = StringUtility::GenerateRecoveryPassword();
    const auto reply = co_await _userApiAccess->SignUp(info.Name, DefineValues::OsName, pass,
                                                       ToServerGender(info.Gender), std::nullopt, ct);
    if (ct.isCancellationRequested()) co_return false;
    if (!reply.receiveData()) {
        Failed("サーバとの接続に失敗しました。");
        co_return false;
    }
    // A success without a uuid or token counts as a refusal, since neither the avatar request nor
    // later calls could name the account.
    if (!reply.IsSucceed() || reply.receiveData()->uuid.empty() || reply.receiveData()->token.empty()) {
        Screens::PopUpSingleMenu("Failed", NameRefused, nullptr, true);
        co_return false;
    }
    const std::string uuid = reply.receiveData()->uuid;
    const std::string token = reply.receiveData()->token;
    // Stored at once: the server holds the account from now on, so a later retry or a
    // restart after a kill carries on with it instead of signing up a second one.
    SaveStatusToPrefs(info.Name, uuid, token, pass, info.Gender);

    // Avatar ids start one higher on the server: local 0 is sent as 1. The local number is the one
    // stored.
    if (!co_await RegisterAvatar(info.AvatarId + 1, uuid, token, ct)) {
        if (ct.isCancellationRequested()) co_return false;
        Failed("アバターの登録に失敗しました。");
        co_return false;
    }
    auto& prefs = Prefs();
    // Written only after the server took the avatar. If that step fails, the mismatch makes
    // UpdateAccount send it again.
    prefs.setInt(PrefsKey::AvatarIdKey, info.AvatarId);
    prefs.save();

    // Does not return until a token has been obtained; cancellation leaves it by exception, not
    // with a false result.
    co_await TryToCorrectPassword(uuid, ct);
    co_return true;
}

// Writes the new account in one go, with a single save after the last value. The avatar is left
// out because the server has not accepted it yet.
void AccountRegisterToServer::SaveStatusToPrefs(const std::string& userName, const std::string& uuid,
                                                const std::string& token, const std::string& recoverPass, Gender gender)
{
    auto& prefs = Prefs();
    prefs.setString(PrefsKey::NameKey, userName);
    prefs.setString(PrefsKey::UuidKey, uuid);
    prefs.setString(PrefsKey::TokenKey, token);
    prefs.setString(PrefsKey::RecoveryPasswordKey, recoverPass);
    prefs.setInt(PrefsKey::GenderIdKey, static_cast<int>(gender));
    prefs.setString(PrefsKey::PlayerDataKey, NewPlayerData());
    prefs.save();
}

// Uuid and token are passed explicitly and by value, so the strings live as long as the coroutine
// does.
platform::Task<bool> AccountRegisterToServer::RegisterAvatar(int avatarIdInServer, std::string uuid, std::string token,
                                                             platform::CancellationToken ct)
{
    const auto reply = co_await _userApiAccess->ChangeAvatar(avatarIdInServer, uuid, token, ct);
    co_return reply.IsSucceed();
}

// Repeats until a token arrives: a round of requests, then a dialog, then a wait for its button.
// The two ways out are a token, which replaces the stored one, and the exception thrown on
// cancellation.
platform::Task<void> AccountRegisterToServer::TryToCorrectPassword(std::string uuid, platform::CancellationToken ct)
{
    while (true) {
        ct.throwIfCancellationRequested();
        std::optional<std::string> token;
        {
            const GenericUIParts::LoadingScope loading;
            token = co_await GetTokenInCorrectPassword(uuid, ct);
        }
        if (token) {
            auto& prefs = Prefs();
            prefs.setString(PrefsKey::TokenKey, *token);
            prefs.save();
            co_return;
        }
        Screens::PopUpSingleMenu("Network Error",
                                 "ユーザ認証に失敗しました。\n通信環境を確認して\nボタンを押すと再認証します。",
                                 nullptr, true);
        // Without this wait the loop would go straight into another round and stack up dialogs.
        co_await Screens::NextSingleDialogClick(ct);
    }
}

// Makes up to ReSendPassCheckCount requests and returns the first token that is not empty. No
// value means that every try failed.
platform::Task<std::optional<std::string>> AccountRegisterToServer::GetTokenInCorrectPassword(
    std::string uuid, platform::CancellationToken ct)
{
    for (int i = 0; i < ReSendPassCheckCount; ++i) {
        const auto reply = co_await _userApiAccess->CorrectPassword(uuid, std::nullopt, ct);
        if (reply.IsSucceed() && !reply.receiveData()->token.empty()) co_return reply.receiveData()->token;
        // Checked after a failed try, so a cancelled run stops here and does not use up the
        // remaining tries.
        ct.throwIfCancellationRequested();
    }
    co_return std::nullopt;
}

// Asks the server what it already holds, then sends name, avatar and gender in turn, each just
// when needed. A step is saved before the next begins, so a retry after a failed gender change
// does not send the name and avatar again. When nothing differs, the opening check is the sole
// request.
platform::Task<bool> AccountRegisterToServer::UpdateAccount(DataType::RegisterInfo info, platform::CancellationToken ct)
{
    auto& prefs = Prefs();
    const auto check = co_await _userApiAccess->CheckSaveParameter(std::nullopt, ct);
    if (ct.isCancellationRequested()) co_return false;
    // An answer without is_save is treated like a failed one, because the steps below depend on
    // it.
    if (!check.IsSucceed() || !check.receiveData()->is_save) {
        Failed("サーバとの通信に失敗しました。");
        co_return false;
    }
    const auto saved = *check.receiveData()->is_save;
    // The phone stores only what the server holds. Every answer the user confirmed that
    // differs from it goes up, so a retry after a refusal (with a name or gender changed
    // meanwhile) leaves the server with the last answers, not the first.
    if (info.Name != prefs.getString(PrefsKey::NameKey, "")) {
        const auto reply = co_await _userApiAccess->ChangeName(info.Name, std::nullopt, std::nullopt, ct);
        if (ct.isCancellationRequested()) co_return false;
        if (!reply.receiveData()) {
            Failed(UpdateFailed);
            co_return false;
        }
        if (!reply.IsSucceed()) {
            Screens::PopUpSingleMenu("Failed", NameRefused, nullptr, true);
            co_return false;
        }
        // The server's form of the name wins when it returns one, otherwise the name as typed is
        // kept.
        prefs.setString(PrefsKey::NameKey, reply.receiveData()->name.empty() ? info.Name : reply.receiveData()->name);
        prefs.save();
    }
    // Two reasons to send: the server has no avatar, or the phone's value differs. A phone with
    // none stored reads -1, which matches no id from 0 up.
    if (!saved.avatar || prefs.getInt(PrefsKey::AvatarIdKey, -1) != info.AvatarId) {
        const auto reply = co_await _userApiAccess->ChangeAvatar(info.AvatarId + 1, std::nullopt, std::nullopt, ct);
        if (ct.isCancellationRequested()) co_return false;
        if (!reply.IsSucceed()) {
            Failed(UpdateFailed);
            co_return false;
        }
        prefs.setInt(PrefsKey::AvatarIdKey, info.AvatarId);
        prefs.save();
    }
    // Compared as the local enum's number, the form in which it is stored, and converted only for
    // the request.
    if (!saved.gender || prefs.getInt(PrefsKey::GenderIdKey, -1) != static_cast<int>(info.Gender)) {
        const auto reply =
            co_await _userApiAccess->ChangeGender(ToServerGender(info.Gender), std::nullopt, std::nullopt, ct);
        if (ct.isCancellationRequested()) co_return false;
        if (!reply.IsSucceed()) {
            Failed(UpdateFailed);
            co_return false;
        }
        prefs.setInt(PrefsKey::GenderIdKey, static_cast<int>(info.Gender));
        prefs.save();
    }
    co_return true;
}

}  // namespace Register
