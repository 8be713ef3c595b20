#pragma once
// Carries out the wizard's confirmation on the server: a new account (sign-up, avatar,
// confirmation of the recovery password) or, for an account that exists (a retry, or one
// that lacks avatar or gender on the phone), each answer the server does not hold yet.
// True when the user may leave the wizard; every failure has been shown in a dialog by then.
#include <memory>
#include <optional>
#include <string>

#include "foundation/net/IUserApiAccess.hpp"
#include "platform/task/CancellationToken.hpp"
#include "platform/task/Task.hpp"
#include "screens/register/RegisterInfo.hpp"

namespace Register {

class AccountRegisterToServer {
public:
    static constexpr int ReSendPassCheckCount = 2;

    explicit AccountRegisterToServer(std::shared_ptr<Network::Api::IUserApiAccess> userApiAccess)
        : _userApiAccess(std::move(userApiAccess))
    {}

    platform::Task<bool> BootRegister(DataType::RegisterInfo registerInfo, platform::CancellationToken ct);

    // The new account's credentials, name, gender and statistics: what the sign-up gave the
    // server. The recovery password goes in with them, before its confirmation, since the
    // server holds it from the sign-up on.
    static void SaveStatusToPrefs(const std::string& userName, const std::string& uuid, const std::string& token,
                                  const std::string& recoverPass, Gender gender);

private:
    platform::Task<bool> RegisterAccount(DataType::RegisterInfo registerInfo, platform::CancellationToken ct);
    platform::Task<bool> UpdateAccount(DataType::RegisterInfo registerInfo, platform::CancellationToken ct);
    platform::Task<bool> RegisterAvatar(int avatarIdInServer, std::string uuid, std::string token,
                                        platform::CancellationToken ct);
    platform::Task<void> TryToCorrectPassword(std::string uuid, platform::CancellationToken ct);
    platform::Task<std::optional<std::string>> GetTokenInCorrectPassword(std::string uuid,
                                                                         platform::CancellationToken ct);

    std::shared_ptr<Network::Api::IUserApiAccess> _userApiAccess;
};

}  // namespace Register
