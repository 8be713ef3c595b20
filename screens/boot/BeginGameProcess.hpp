#pragma once
// The boot scene's start-up: services, book files and the app-state check, then the
// account (login, repair of what the server lacks, backend login) and the first scene.
#include <memory>
#include <string>

#include "foundation/net/ICertificateApiAccess.hpp"
#include "foundation/net/IUserApiAccess.hpp"
#include "platform/runtime/Component.hpp"
#include "platform/task/CancellationToken.hpp"
#include "platform/task/Task.hpp"

namespace PreBoot {

class BeginGameProcess : public platform::Component {
public:
    static bool HasAccount();
    // Also stores the answer under "alreadyInit" (no explicit save).
    static bool IsRegisteredAllStatus();
    static void InitializePrefs();

protected:
    void onCreate() override;
    void onStart() override;

private:
    platform::Task<void> AwakeProcess(platform::CancellationToken ct);
    platform::Task<void> ContinueAwake(platform::CancellationToken ct);
    platform::Task<void> UpdateMissingParameterInServer(platform::CancellationToken ct);
    platform::Task<void> SavePassword(platform::CancellationToken ct);
    platform::Task<void> SendOsInfo(platform::CancellationToken ct);
    platform::Task<void> SetUpAnalytics(platform::CancellationToken ct);
    platform::Task<void> SetUpAds(platform::CancellationToken ct);

    std::shared_ptr<Network::Api::IUserApiAccess> _userApiAccess;
    std::shared_ptr<Network::Api::ICertificateApiAccess> _certificateApi;
};

}  // namespace PreBoot
