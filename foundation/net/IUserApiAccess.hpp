#pragma once
// The REST client's account operations. Every operation ends with (token, ct): token is
// the value for the "Authorization" header, none for the stored "token". An optional
// uuid falls back to the stored "uuid".
#include <cstdint>
#include <optional>
#include <string>

#include "foundation/net/AccountReceiveData.hpp"
#include "foundation/net/GetUserReceiveData.hpp"
#include "foundation/net/NetworkResponse.hpp"
#include "platform/task/CancellationToken.hpp"
#include "platform/task/Task.hpp"

namespace Network::Api {

using OptionalText = std::optional<std::string>;
template <class T>
using ApiTask = platform::Task<NetworkResponse<T>>;

class IUserApiAccess {
public:
    virtual ~IUserApiAccess() = default;
    virtual ApiTask<SignUpReceiveData> SignUp(std::string name, std::string osName, std::string recoveryPass,
                                              std::int32_t genderId, OptionalText token,
                                              platform::CancellationToken ct) = 0;
    virtual ApiTask<ReceiveStatus> SetOsInfo(std::string osName, OptionalText uuid, OptionalText token,
                                             platform::CancellationToken ct) = 0;
    // Sends exactly targetUuid (never the stored uuid).
    virtual ApiTask<GetUserReceiveData> GetUserData(std::string targetUuid, OptionalText token,
                                                    platform::CancellationToken ct) = 0;
    virtual ApiTask<ChangeNameReceiveData> ChangeName(std::string toName, OptionalText uuid, OptionalText token,
                                                      platform::CancellationToken ct) = 0;
    virtual ApiTask<ChangeAvatarReceiveData> ChangeAvatar(std::int32_t avatarId, OptionalText uuid, OptionalText token,
                                                          platform::CancellationToken ct) = 0;
    virtual ApiTask<ChangeGenderReceiveData> ChangeGender(std::int32_t genderId, OptionalText uuid, OptionalText token,
                                                          platform::CancellationToken ct) = 0;
    // Never sends the "Authorization" header; token is ignored.
    virtual ApiTask<TokenReceiveData> RecoveryToken(std::string recoverPass, OptionalText uuid, OptionalText token,
                                                    platform::CancellationToken ct) = 0;
    // Always for the stored uuid.
    virtual ApiTask<CheckParameterReceiveData> CheckSaveParameter(OptionalText token,
                                                                  platform::CancellationToken ct) = 0;
    // Always for the stored uuid.
    virtual ApiTask<TokenReceiveData> SavePassword(std::string recoverPass, OptionalText token,
                                                   platform::CancellationToken ct) = 0;
    virtual ApiTask<TokenReceiveData> CorrectPassword(std::string uuid, OptionalText token,
                                                      platform::CancellationToken ct) = 0;
};

}  // namespace Network::Api
