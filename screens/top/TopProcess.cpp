/*
 * Runs the title's sequence as one coroutine started from onCreate: Initialize gets the API
 * objects, awaits LogIn under a loading overlay, starts the re-send or shows a notice, and ends
 * with the update check. GoToMyPage is a separate path, called from TopViewer, that uses the
 * _userApi stored by Initialize. Login data, the first-launch mark and the last seen version live
 * in the phone's preferences; CompareVersion decides whether the running app is newer than the
 * stored version.
 */
#include "screens/top/TopProcess.hpp"
#include "foundation/SceneNames.hpp"

#include <charconv>
#include <memory>
#include <optional>

#include "foundation/FormatError.hpp"
#include "foundation/LoadScreenController.hpp"
#include "foundation/NoticeAccessor.hpp"
#include "foundation/PrefsKey.hpp"
#include "foundation/SceneChanger.hpp"
#include "foundation/UserData.hpp"
#include "foundation/net/OstrelApi.hpp"
#include "foundation/net/OstrelApiAccessor.hpp"
#include "game/savedata/LoadDataContainer.hpp"
#include "game/savedata/StillSendData.hpp"
#include "platform/runtime/AppContext.hpp"
#include "platform/storage/PhoneStorage.hpp"
#include "platform/task/DestroyToken.hpp"
#include "platform/task/OperationCanceledException.hpp"
#include "screens/mypage/MyPageController.hpp"
#include "screens/review/ReviewDialogManager.hpp"
#include "screens/top/TopSceneButton.hpp"

namespace Top {

namespace {

platform::PreferencesStore& Prefs()
{
    return platform::PhoneStorage::current().preferences();
}

std::vector<std::string> SplitParts(const std::string& text)
{
    std::vector<std::string> parts;
    std::size_t begin = 0;
    // The text after the last dot is a part too, even when empty: "1.2." gives "1", "2" and "",
    // and PartValue throws once it reaches the empty one.
    while (true) {
        const std::size_t dot = text.find('.', begin);
        parts.push_back(text.substr(begin, dot == std::string::npos ? std::string::npos : dot - begin));
        if (dot == std::string::npos) return parts;
        begin = dot + 1;
    }
}

long long PartValue(const std::vector<std::string>& parts, std::size_t index)
{
    if (index >= parts.size()) return 0;
    const std::string& part = parts[index];
    long long value = 0;
    const char* first = part.data();
    const char* last = part.data() + part.size();
    // from_chars takes no leading '+', so it is skipped by hand; the end check then refuses
    // leftovers such as the "b" in "3b".
    if (first != last && *first == '+') ++first;
    const auto [end, error] = std::from_chars(first, last, value);
    if (part.empty() || error != std::errc() || end != last)
        throw FormatError("The version part \"" + part + "\" is not a decimal integer.");
    return value;
}

}  // namespace

int TopProcess::CompareVersion(const std::string& version_a, const std::string& version_b)
{
    const auto a = SplitParts(version_a);
    const auto b = SplitParts(version_b);
    const std::size_t n = std::max(a.size(), b.size());
    // Numbers, not text, are compared: for "1.9" and "1.10" the second part gives 9 < 10 and so
    // -1. The first difference ends the loop, so later parts are not parsed.
    for (std::size_t i = 0; i < n; ++i) {
        const long long left = PartValue(a, i);
        const long long right = PartValue(b, i);
        if (left < right) return -1;
        if (left > right) return 1;
    }
    return 0;
}

void TopProcess::onCreate()
{
    Initialize(platform::cancellationTokenOnDestroy(*this)).forget();
}

platform::Task<void> TopProcess::Initialize(platform::CancellationToken ct)
{
    Network::Api::OstrelApiAccessor::CreateWhenInstanceIsNull(
        [] { return std::make_shared<Network::Api::OstrelApi>(); });
    const auto accessor = Network::Api::OstrelApiAccessor::Accessor();
    _userApi = accessor->UserApiAccess();
    _certificateApi = accessor->CertificateApiAccess();
    LoadDataContainer::Create();

    bool loggedIn = false;
    {
        // The inner block ends the overlay before a notice or the review dialog can appear.
        const GenericUIParts::LoadingScope loading;
        loggedIn = co_await LogIn(ct);
    }
    if (loggedIn) {
        // Not awaited, so a slow re-send does not hold back the review step.
        SaveData::StillSendHolder::StillSendData::SendBufferLogs(ct).forget();
    } else if (!ct.isCancellationRequested()) {
        // LogIn also returns false when cancelled; the token check keeps that case from being
        // reported as a connection failure.
        GenericUIParts::NoticeAccessor::PopUp(LoginFailedNotice);
    }
    co_await RequestReviewIfNeeded(ct);
}

platform::Task<bool> TopProcess::LogIn(platform::CancellationToken ct)
{
    auto& prefs = Prefs();
    try {
        const auto result =
            co_await _certificateApi->LogIn(prefs.getString(PrefsKey::UuidKey, ""), std::nullopt,
                                            prefs.getString(PrefsKey::RecoveryPasswordKey, ""), LoginTryCount, ct);
        if (!result.ok || !result.token || result.token->empty()) co_return false;
        prefs.setString(PrefsKey::TokenKey, *result.token);
        prefs.save();
        context().log().info("New Token Saved.");
        co_return true;
    } catch (const platform::OperationCanceledException&) {
        // Caught apart from other exceptions so that a cancelled login is not logged as an error.
        co_return false;
    } catch (const std::exception& error) {
        // Taken as a failed login: the screen stays usable.
        context().log().error(std::string("Login failed: ") + error.what());
        co_return false;
    }
}

platform::Task<void> TopProcess::RequestReviewIfNeeded(platform::CancellationToken /*ct*/)
{
    bool afterUpdate = false;
    try {
        // The order matters: on a new install IsFirstLaunch stores the current version and returns
        // true, and the && then skips the second check, so a new user is not thanked for an
        // update. Both calls can write preferences.
        afterUpdate = !IsFirstLaunch() && IsFirstLaunchAfterUpdate();
        // Stored now: a phone that is killed later must not thank the user twice.
        Prefs().save();
    } catch (const FormatError& error) {
        context().log().error(error.what());
        co_return;
    }
    if (!afterUpdate) co_return;
    if (auto* manager = ReviewDialogManager::instance()) co_await manager->ShowReviewProcess();
}

bool TopProcess::IsFirstLaunch() const
{
    auto& prefs = Prefs();
    if (prefs.getInt(PrefsKey::AlreadyInitKey, 0) != 0) return false;
    prefs.setInt(PrefsKey::AlreadyInitKey, 1);
    prefs.setString(PrefsKey::AppVersionKey, context().app().version());
    return true;
}

bool TopProcess::IsFirstLaunchAfterUpdate() const
{
    auto& prefs = Prefs();
    const std::string stored = prefs.getString(PrefsKey::AppVersionKey, "0");
    // A missing version counts as "0", older than one such as "1.0". With "1.4" stored and "1.5"
    // running the result is -1 and the new version is stored; an equal or older app leaves the
    // stored one alone.
    if (CompareVersion(stored, context().app().version()) != -1) return false;
    prefs.setString(PrefsKey::AppVersionKey, context().app().version());
    return true;
}

platform::Task<void> TopProcess::GoToMyPage(platform::CancellationToken ct)
{
    // Shared because the onLoad callback holds a copy: the scope ends once both the callback and
    // this coroutine have let go of it.
    auto loading = std::make_shared<GenericUIParts::LoadingScope>();
    const auto reply = co_await _userApi->GetUserData(Prefs().getString(PrefsKey::UuidKey, ""), std::nullopt, ct);
    // A refused fetch, or figures that do not read, count as no profile: the page shows
    // what it has cached.
    std::optional<UserData> profile;
    if (reply.IsSucceed() && reply.receiveData()->data) {
        try {
            profile = reply.receiveData()->data->ConvertToUserData(std::nullopt);
        } catch (const FormatError& error) {
            context().log().warning(error.what());
        }
    }
    // The overlay stays until the page has its profile, or the load ends otherwise.
    const auto onLoad = [profile, loading](const platform::SceneRef& scene) {
        if (auto* controller = scene->findObjectOfType<MyPage::MyPageController>()) {
            if (profile) controller->SetStatus(*profile);
            else controller->FailedLoad();
        }
    };
    co_await Utility::SceneChanger::InvokeActionOnloadScene(SceneNames::MyPage, 0, onLoad, ct);
}

}  // namespace Top
