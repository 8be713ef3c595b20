/*
 * Builds the form for each account request and passes it to SendApiRequest with the action path,
 * the header flag, the time-out and the reply type to decode into. The methods share one pattern
 * and differ mainly in their fields and in where the uuid comes from: the caller, the stored
 * value, or a choice between the two. They are plain functions, not coroutines, so the form is
 * complete, uuid included, by the time the caller receives the task. The object's sender and
 * time-out are the only state they use.
 */
#include "foundation/net/UserApi.hpp"

#include "foundation/ApiSendKey.hpp"
#include "foundation/net/ApiRequest.hpp"

namespace Network::Api {

using platform::CancellationToken;

UserApi::UserApi(std::shared_ptr<ISendRequest> sendRequest, int timeOutLimit)
    : _sendRequest(std::move(sendRequest)), _timeOutLimit(timeOutLimit)
{}

// The one request here that sends no uuid. The gender id goes into the form ahead of the recovery
// password, although the parameters come in the other order; keep the two apart when editing,
// since both orders are deliberate parts of their own interface.
ApiTask<SignUpReceiveData> UserApi::SignUp(std::string name, std::string osName, std::string recoveryPass,
                                           std::int32_t genderId, OptionalText token, CancellationToken ct)
{
    Form form;
    form.emplace_back(ApiSendKey::NameKey, std::move(name));
    form.emplace_back(ApiSendKey::OsNameKey, std::move(osName));
    form.emplace_back(ApiSendKey::GenderIdKey, std::to_string(genderId));
    form.emplace_back(ApiSendKey::RecoveryPasswordKey, std::move(recoveryPass));
    return SendApiRequest<SignUpReceiveData>(_sendRequest, SignUpAction, std::move(form), true, _timeOutLimit,
                                             std::move(token), std::move(ct));
}

// The uuid is optional, so it passes through UuidOrStored and not straight into the form. The
// reply is decoded as a bare ReceiveStatus, with no fields of its own beyond the status.
ApiTask<ReceiveStatus> UserApi::SetOsInfo(std::string osName, OptionalText uuid, OptionalText token,
                                          CancellationToken ct)
{
    Form form;
    form.emplace_back(ApiSendKey::UuidKey, UuidOrStored(uuid));
    form.emplace_back(ApiSendKey::OsNameKey, std::move(osName));
    return SendApiRequest<ReceiveStatus>(_sendRequest, SetOsAction, std::move(form), true, _timeOutLimit,
                                         std::move(token), std::move(ct));
}

// The target is named by the caller and put in the form as given, with no fallback to the stored
// uuid, so this request can ask about another user as well as the phone's own.
ApiTask<GetUserReceiveData> UserApi::GetUserData(std::string targetUuid, OptionalText token, CancellationToken ct)
{
    Form form;
    form.emplace_back(ApiSendKey::UuidKey, std::move(targetUuid));
    return SendApiRequest<GetUserReceiveData>(_sendRequest, GetUserStatusAction, std::move(form), true, _timeOutLimit,
                                              std::move(token), std::move(ct));
}

// The uuid field comes first and the new name second, the reverse of the parameter order.
ApiTask<ChangeNameReceiveData> UserApi::ChangeName(std::string toName, OptionalText uuid, OptionalText token,
                                                   CancellationToken ct)
{
    Form form;
    form.emplace_back(ApiSendKey::UuidKey, UuidOrStored(uuid));
    form.emplace_back(ApiSendKey::NameKey, std::move(toName));
    return SendApiRequest<ChangeNameReceiveData>(_sendRequest, ChangeNameAction, std::move(form), true, _timeOutLimit,
                                                 std::move(token), std::move(ct));
}

// Form values are text, so the id is written in decimal: avatar 12 is sent as "12". No range check
// is made on it here.
ApiTask<ChangeAvatarReceiveData> UserApi::ChangeAvatar(std::int32_t avatarId, OptionalText uuid, OptionalText token,
                                                       CancellationToken ct)
{
    Form form;
    form.emplace_back(ApiSendKey::UuidKey, UuidOrStored(uuid));
    form.emplace_back(ApiSendKey::AvatarIdKey, std::to_string(avatarId));
    return SendApiRequest<ChangeAvatarReceiveData>(_sendRequest, ChangeAvatarAction, std::move(form), true,
                                                   _timeOutLimit, std::move(token), std::move(ct));
}

// Uses the same GenderIdKey and decimal text as SignUp, so a change to how a gender id is encoded
// has to be made in both methods.
ApiTask<ChangeGenderReceiveData> UserApi::ChangeGender(std::int32_t genderId, OptionalText uuid, OptionalText token,
                                                       CancellationToken ct)
{
    Form form;
    form.emplace_back(ApiSendKey::UuidKey, UuidOrStored(uuid));
    form.emplace_back(ApiSendKey::GenderIdKey, std::to_string(genderId));
    return SendApiRequest<ChangeGenderReceiveData>(_sendRequest, ChangeGenderAction, std::move(form), true,
                                                   _timeOutLimit, std::move(token), std::move(ct));
}

// Runs without a token: the parameter is left unnamed because it is ignored, the header flag is
// false, and std::nullopt goes in the token's place. It is the only request in this class sent
// that way, and a caller who does pass a token will not see it used.
ApiTask<TokenReceiveData> UserApi::RecoveryToken(std::string recoverPass, OptionalText uuid, OptionalText /*token*/,
                                                 CancellationToken ct)
{
    Form form;
    form.emplace_back(ApiSendKey::UuidKey, UuidOrStored(uuid));
    form.emplace_back(ApiSendKey::RecoveryPasswordKey, std::move(recoverPass));
    return SendApiRequest<TokenReceiveData>(_sendRequest, RecoveryTokenAction, std::move(form), false, _timeOutLimit,
                                            std::nullopt, std::move(ct));
}

// Takes no uuid parameter, so the question is always about the account whose uuid is stored.
ApiTask<CheckParameterReceiveData> UserApi::CheckSaveParameter(OptionalText token, CancellationToken ct)
{
    Form form;
    form.emplace_back(ApiSendKey::UuidKey, StoredUuid());
    return SendApiRequest<CheckParameterReceiveData>(_sendRequest, CheckParameterAction, std::move(form), true,
                                                     _timeOutLimit, std::move(token), std::move(ct));
}

// Sends the same two fields as RecoveryToken but to another action, with the header flag set and
// the caller's token passed on. The uuid can only be the stored one, so a password cannot be saved
// for another account through this method.
ApiTask<TokenReceiveData> UserApi::SavePassword(std::string recoverPass, OptionalText token, CancellationToken ct)
{
    Form form;
    form.emplace_back(ApiSendKey::UuidKey, StoredUuid());
    form.emplace_back(ApiSendKey::RecoveryPasswordKey, std::move(recoverPass));
    return SendApiRequest<TokenReceiveData>(_sendRequest, SavePasswordAction, std::move(form), true, _timeOutLimit,
                                            std::move(token), std::move(ct));
}

// Sends the caller's uuid alone, with no password field, and decodes the answer into the same
// reply type as RecoveryToken and SavePassword.
ApiTask<TokenReceiveData> UserApi::CorrectPassword(std::string uuid, OptionalText token, CancellationToken ct)
{
    Form form;
    form.emplace_back(ApiSendKey::UuidKey, std::move(uuid));
    return SendApiRequest<TokenReceiveData>(_sendRequest, CorrectPasswordAction, std::move(form), true, _timeOutLimit,
                                            std::move(token), std::move(ct));
}

}  // namespace Network::Api
