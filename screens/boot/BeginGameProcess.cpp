/*
 * Drives the boot as a chain of coroutines started in onCreate: ads, analytics, book files, then
 * the app-state check, whose action ContinueAwake does the account work and loads the first scene.
 * Without an account it resets the preferences and goes to registration; with one it logs in,
 * fills in what the server lacks, starts the backend login and picks the scene by the stored
 * avatar and gender. The preferences carry the token between steps, so a new one from the login or
 * the password steps is saved at once. A refused reply does not stop the boot.
 */
#include "screens/boot/BeginGameProcess.hpp"
#include "foundation/SceneNames.hpp"

#include "foundation/DefineValues.hpp"
#include "foundation/LoadScreenController.hpp"
#include "foundation/PrefsKey.hpp"
#include "foundation/StringUtility.hpp"
#include "foundation/net/OstrelApi.hpp"
#include "foundation/net/OstrelApiAccessor.hpp"
#include "game/ads/RectangleAdsControlSingleton.hpp"
#include "game/savedata/RecordFileControl.hpp"
#include "game/settings/GameEnvironment.hpp"
#include "game/settings/JyosekiFiles.hpp"
#include "platform/runtime/AppContext.hpp"
#include "platform/services/PhoneServices.hpp"
#include "platform/storage/PhoneStorage.hpp"
#include "platform/task/DestroyToken.hpp"
#include "screens/boot/AppStateCheck.hpp"
#include "screens/boot/BackendLoginManager.hpp"

namespace PreBoot {

namespace {

platform::PreferencesStore& Prefs()
{
    return platform::PhoneStorage::current().preferences();
}

// A token is stored only when a reply really carries one, so a refusal never
// replaces a working token with nothing.
template <class Reply>
bool CarriesToken(const Reply& reply)
{
    return reply.IsSucceed() && !reply.receiveData()->token.empty();
}

}  // namespace

bool BeginGameProcess::HasAccount()
{
    return !Prefs().getString(PrefsKey::UuidKey, "").empty();
}

// -1 marks a choice not yet made. Avatar 3 with gender -1 gives false, stores 0 and sends the user
// to registration, even with an account.
bool BeginGameProcess::IsRegisteredAllStatus()
{
    auto& prefs = Prefs();
    const bool all = prefs.getInt(PrefsKey::AvatarIdKey, -1) != -1 && prefs.getInt(PrefsKey::GenderIdKey, -1) != -1;
    prefs.setInt(PrefsKey::AlreadyInitKey, all ? 1 : 0);
    return all;
}

// Writes no uuid: HasAccount stays false, and a later boot that still finds none runs this again,
// setting both choices back to -1.
void BeginGameProcess::InitializePrefs()
{
    auto& prefs = Prefs();
    prefs.setInt(PrefsKey::AvatarIdKey, -1);
    prefs.setInt(PrefsKey::GenderIdKey, -1);
    prefs.setInt(PrefsKey::CanPlaySoundKey, 1);
    prefs.setInt(PrefsKey::RestViewInterstitialKey, 2);
    // A new install starts at this version: the title's thank-you is for a later update only,
    // even when the first registration never reached the title.
    prefs.setString(PrefsKey::AppVersionKey, platform::AppContext::current().app().version());
    prefs.save();
}

void BeginGameProcess::onCreate()
{
    context().clock().setTargetFrameRate(60);
    // The accessor must exist before it is read below, and both API members must be set before
    // AwakeProcess starts, as the account steps use them.
    Network::Api::OstrelApiAccessor::Create(std::make_shared<Network::Api::OstrelApi>());
    const auto accessor = Network::Api::OstrelApiAccessor::Accessor();
    _userApiAccess = accessor->UserApiAccess();
    _certificateApi = accessor->CertificateApiAccess();
    AwakeProcess(platform::cancellationTokenOnDestroy(*this)).forget();
}

void BeginGameProcess::onStart()
{
    GenericUIParts::LoadScreenController::SetActive(true);
}

platform::Task<void> BeginGameProcess::AwakeProcess(platform::CancellationToken ct)
{
    co_await SetUpAds(ct);
    co_await SetUpAnalytics(ct);
    SetUpApp::JyosekiFiles::CheckLoadedJyosekiFile();
    // The action runs only on a pass, so login and scene loading wait through any number of
    // retries. The token ties them to this component, whose members they use.
    SetUpApp::AppStateCheck check([this, ct] { ContinueAwake(ct).forget(); });
    check.CheckStart(ct);
}

platform::Task<void> BeginGameProcess::SetUpAds(platform::CancellationToken /*ct*/)
{
    auto* log = &context().log();
    // The boot does not await this callback. It captures the log and not this, as the boot scene
    // may be gone by then.
    platform::PhoneServices::of(context()).ads().initialize([log](const platform::AdsInitializationStatus& status) {
        for (const auto& adapter : status) {
            if (adapter.state == platform::AdapterState::NotReady)
                log->info("Adapter: " + adapter.name + " not ready.");
            else log->info("Adapter: " + adapter.name + " is initialized.");
        }
        MobileAdsSupport::RectangleAdsControlSingleton::Create();
    });
    co_return;
}

platform::Task<void> BeginGameProcess::SetUpAnalytics(platform::CancellationToken ct)
{
    auto& services = platform::PhoneServices::of(context());
    const platform::DependencyStatus status = co_await services.analytics().checkAndFixDependencies(ct);
    auto* log = &context().log();
    if (status != platform::DependencyStatus::Available) {
        log->error("Could not resolve all analytics dependencies: " + std::string(platform::toString(status)));
        // The push handlers are left out then, but the boot goes on.
        co_return;
    }
    // Push callbacks come on the service's thread: they only log, never the token.
    services.push().addTokenReceived([log](const std::string&) { log->info("Received Registration Token."); });
    services.push().addMessageReceived(
        [log](const platform::PushMessage& message) { log->info("Received a new message from: " + message.from); });
}

platform::Task<void> BeginGameProcess::ContinueAwake(platform::CancellationToken ct)
{
    auto& prefs = Prefs();
    if (!HasAccount()) {
        InitializePrefs();
        context().scenes().loadScene(SceneNames::Register);
    } else {
        const auto login = co_await _certificateApi->LogIn(prefs.getString(PrefsKey::UuidKey, ""),
                                                           prefs.getString(PrefsKey::TokenKey, ""),
                                                           prefs.getString(PrefsKey::RecoveryPasswordKey, ""), 2, ct);
        // Checked after each reply in the account steps, so nothing is stored or loaded for a
        // component that is gone.
        ct.throwIfCancellationRequested();
        // Without a usable token the stored one stays, and the boot continues.
        if (login.ok && login.token && !login.token->empty()) {
            prefs.setString(PrefsKey::TokenKey, *login.token);
            prefs.save();
            context().log().info("New Token Saved.");
        }
        // Awaited, so a repair that replaces the token ends before the next scene is asked for.
        co_await UpdateMissingParameterInServer(ct);
        BackendLoginManager::Instance().backendLogin(prefs.getString(PrefsKey::UuidKey, ""));
        context().scenes().loadScene(IsRegisteredAllStatus() ? SceneNames::Top : SceneNames::Register);
    }
    // Both run before the next scene's objects exist: the load above is deferred.
    SetUpApp::GameEnvironment::Create();
    SaveData::StillSendHolder::RecordFileControl::DeleteUnUsedFile();
}

platform::Task<void> BeginGameProcess::UpdateMissingParameterInServer(platform::CancellationToken ct)
{
    const auto reply = co_await _userApiAccess->CheckSaveParameter(std::nullopt, ct);
    ct.throwIfCancellationRequested();
    // A refused check carries no flags: nothing is known to be missing.
    if (!reply.IsSucceed() || !reply.receiveData()->is_save) {
        context().log().info("CheckParameter Request Failed.");
        co_return;
    }
    const auto saved = *reply.receiveData()->is_save;
    // One after the other, so the password's new token is stored before the OS report goes out.
    // With pass false and os true only the password is sent.
    if (!saved.pass) co_await SavePassword(ct);
    if (!saved.os) co_await SendOsInfo(ct);
}

// Sends a fresh password, then has the server confirm it. The password reaches the preferences
// only after the confirmation; a refusal at either step leaves the previously stored one.
platform::Task<void> BeginGameProcess::SavePassword(platform::CancellationToken ct)
{
    auto& prefs = Prefs();
    const std::string pass = StringUtility::GenerateRecoveryPassword();
    const auto saved = co_await _userApiAccess->SavePassword(pass, std::nullopt, ct);
    ct.throwIfCancellationRequested();
    if (!CarriesToken(saved)) co_return;
    // Saved before the confirmation, so a refusal there still leaves the newest token on the
    // phone.
    prefs.setString(PrefsKey::TokenKey, saved.receiveData()->token);
    prefs.save();

    const auto confirmed =
        co_await _userApiAccess->CorrectPassword(prefs.getString(PrefsKey::UuidKey, ""), std::nullopt, ct);
    ct.throwIfCancellationRequested();
    if (!CarriesToken(confirmed)) co_return;
    context().log().info("Password Correct.");
    prefs.setString(PrefsKey::TokenKey, confirmed.receiveData()->token);
    prefs.setString(PrefsKey::RecoveryPasswordKey, pass);
    prefs.save();
}

platform::Task<void> BeginGameProcess::SendOsInfo(platform::CancellationToken ct)
{
    const auto reply = co_await _userApiAccess->SetOsInfo(DefineValues::OsName, std::nullopt, std::nullopt, ct);
    ct.throwIfCancellationRequested();
    if (reply.receiveData()) context().log().info(reply.receiveData()->status.value_or(""));
}

}  // namespace PreBoot
