/*
 * Declares the client side of the account requests, each returning a task for its own reply type.
 * The sender and the time-out are given once, at construction, and serve all the requests. The
 * signatures show whose account is meant: a plain uuid must be supplied by the caller, an optional
 * one may be left out, and a method with neither works on the stored uuid, except SignUp, which
 * sends none.
 */
#pragma once
#include <memory>

#include "foundation/net/ISendRequest.hpp"
#include "foundation/net/IUserApiAccess.hpp"

namespace Network::Api {

// The account requests: action paths, form fields in their order, header flag, reply type.
class UserApi : public IUserApiAccess {
public:
    // The paths are relative and have no leading slash. The methods hand them to SendApiRequest
    // unchanged, so a new one should keep the same form.
    static constexpr const char* SignUpAction = "users/register";
    static constexpr const char* LoginAction = "users/login";
    static constexpr const char* GetUserStatusAction = "users/status";
    static constexpr const char* ChangeNameAction = "users/change_name";
    static constexpr const char* ChangeAvatarAction = "users/change_avatar";
    static constexpr const char* ChangeGenderAction = "users/change_gender";
    static constexpr const char* SetOsAction = "users/save_os_ver";
    static constexpr const char* RecoveryTokenAction = "users/recovery_token";
    static constexpr const char* CheckParameterAction = "users/have_need_param";
    static constexpr const char* SavePasswordAction = "users/save_password";
    static constexpr const char* CorrectPasswordAction = "users/correct_password";

    UserApi(std::shared_ptr<ISendRequest> sendRequest, int timeOutLimit);

    ApiTask<SignUpReceiveData> SignUp(std::string name, std::string osName, std::string recoveryPass,
                                      std::int32_t genderId, OptionalText token,
                                      platform::CancellationToken ct) override;
    ApiTask<ReceiveStatus> SetOsInfo(std::string osName, OptionalText uuid, OptionalText token,
                                     platform::CancellationToken ct) override;
    // The uuid is a plain string here, unlike in the change requests, so the caller has to name
    // the user explicitly.
    ApiTask<GetUserReceiveData> GetUserData(std::string targetUuid, OptionalText token,
                                            platform::CancellationToken ct) override;
    ApiTask<ChangeNameReceiveData> ChangeName(std::string toName, OptionalText uuid, OptionalText token,
                                              platform::CancellationToken ct) override;
    ApiTask<ChangeAvatarReceiveData> ChangeAvatar(std::int32_t avatarId, OptionalText uuid, OptionalText token,
                                                  platform::CancellationToken ct) override;
    ApiTask<ChangeGenderReceiveData> ChangeGender(std::int32_t genderId, OptionalText uuid, OptionalText token,
                                                  platform::CancellationToken ct) override;
    // The token parameter is there to match the interface; the implementation sends none, so
    // passing std::nullopt makes no difference.
    ApiTask<TokenReceiveData> RecoveryToken(std::string recoverPass, OptionalText uuid, OptionalText token,
                                            platform::CancellationToken ct) override;
    ApiTask<CheckParameterReceiveData> CheckSaveParameter(OptionalText token, platform::CancellationToken ct) override;
    ApiTask<TokenReceiveData> SavePassword(std::string recoverPass, OptionalText token,
                                           platform::CancellationToken ct) override;
    ApiTask<TokenReceiveData> CorrectPassword(std::string uuid, OptionalText token,
                                              platform::CancellationToken ct) override;

private:
    // Passed to SendApiRequest by every method, so all account requests travel through the same
    // sender.
    std::shared_ptr<ISendRequest> _sendRequest;
    // Goes with each request as it stands; no method lets its caller choose another limit for a
    // single call.
    int _timeOutLimit;
};

}  // namespace Network::Api
