/*
 * Sends the backend login and reports its outcome only to the log, analytics or crash reporter.
 * The instance lives in the context's slots, and creating it reads BackendDefines, so going
 * through Instance() gives the client its title id before a login is sent. The caller gets no
 * result, and the boot goes on whatever the service answers.
 */
#include "screens/boot/BackendLoginManager.hpp"

#include "platform/runtime/AppContext.hpp"
#include "platform/services/PhoneServices.hpp"
#include "screens/boot/BackendDefines.hpp"

namespace PreBoot {

BackendLoginManager& BackendLoginManager::Instance()
{
    auto& context = platform::AppContext::current();
    if (auto* existing = context.slots().find<BackendLoginManager>()) return *existing;
    auto& created = context.slots().emplace<BackendLoginManager>();
    // Reading the defines configures the backend client before the first login.
    created._titleId = BackendDefines::Instance().TitleId();
    return created;
}

// Both callbacks are static and look the context up again when called, so a pending login holds no
// pointer to this object.
void BackendLoginManager::backendLogin(const std::string& uuid)
{
    platform::PhoneServices::of(platform::AppContext::current())
        .backend()
        .loginWithCustomId(uuid, true, &BackendLoginManager::OnLoginSuccess, &BackendLoginManager::OnLoginFailure);
}

void BackendLoginManager::OnLoginSuccess(const platform::BackendLoginResult& result)
{
    auto& context = platform::AppContext::current();
    context.log().info("Congratulations, you made your first successful API call!");
    platform::PhoneServices::of(context).analytics().logEvent(
        LoginEventName, {platform::AnalyticsParameter::text(PlayerIdParameterName, result.playerId)});
}

void BackendLoginManager::OnLoginFailure(const platform::BackendError& error)
{
    auto& context = platform::AppContext::current();
    context.log().warning("Something went wrong with your first API call.  :(");
    context.log().error("Here's some debug information:");
    context.log().error(error.reportText);
    platform::PhoneServices::of(context).crashReporter().log(error.reportText);
}

}  // namespace PreBoot
