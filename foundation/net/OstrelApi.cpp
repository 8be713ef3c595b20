/*
 * Builds the REST client from its parts and hands each call to the part that owns it. The
 * constructor makes a single sender and gives it, with the same time limit, to all five parts, so
 * they share one base URL and one api key. After that an operation only moves its arguments into
 * the matching part and returns that part's task as it stands. The forwarding methods are plain
 * functions rather than coroutines, so the client adds no waiting, retry or error handling of its
 * own.
 */
#include "foundation/net/OstrelApi.hpp"

#include "foundation/PhoneSettings.hpp"
#include "foundation/net/CertificateProcess.hpp"
#include "foundation/net/RankingApi.hpp"
#include "foundation/net/RecordApi.hpp"
#include "foundation/net/RequestSender.hpp"
#include "foundation/net/ResultApi.hpp"
#include "foundation/net/UserApi.hpp"

namespace Network::Api {

using platform::CancellationToken;

// Both settings are copied into the other constructor's string parameters here, so a later change
// of the phone's settings does not reach a client that is already built; that takes a new client.
OstrelApi::OstrelApi() : OstrelApi(PhoneSettings::Current().restBaseUrl, PhoneSettings::Current().apiKey) {}

// serverUrl is moved into the member before the body runs, so the body must read _serverUrl; the
// parameter can no longer be relied on there.
OstrelApi::OstrelApi(std::string serverUrl, std::string apiKey) : _serverUrl(std::move(serverUrl))
{
    // Each part below gets its own shared_ptr to this sender, which therefore lives as long as the
    // last part that holds it. The api key is moved into the sender and no copy stays in the
    // client.
    const auto sender = std::make_shared<RequestSender>(_serverUrl, FormKeyByApiKey, std::move(apiKey));
    _userApi = std::make_unique<UserApi>(sender, TimeOutLimit);
    _resultApi = std::make_unique<ResultApi>(sender, TimeOutLimit);
    _recordApi = std::make_unique<RecordApi>(sender, TimeOutLimit);
    _rankingApi = std::make_unique<RankingApi>(sender, TimeOutLimit);
    _certificateApi = std::make_unique<CertificateProcess>(sender, TimeOutLimit);
}

// The three texts have the same type, so a swapped order would still compile and send the recovery
// password as a name; keep the order of the interface.
ApiTask<SignUpReceiveData> OstrelApi::SignUp(std::string name, std::string osName, std::string recoveryPass,
                                             std::int32_t genderId, OptionalText token, CancellationToken ct)
{
    return _userApi->SignUp(std::move(name), std::move(osName), std::move(recoveryPass), genderId, std::move(token),
                            std::move(ct));
}

ApiTask<ReceiveStatus> OstrelApi::SetOsInfo(std::string osName, OptionalText uuid, OptionalText token,
                                            CancellationToken ct)
{
    return _userApi->SetOsInfo(std::move(osName), std::move(uuid), std::move(token), std::move(ct));
}

ApiTask<GetUserReceiveData> OstrelApi::GetUserData(std::string targetUuid, OptionalText token, CancellationToken ct)
{
    return _userApi->GetUserData(std::move(targetUuid), std::move(token), std::move(ct));
}

ApiTask<ChangeNameReceiveData> OstrelApi::ChangeName(std::string toName, OptionalText uuid, OptionalText token,
                                                     CancellationToken ct)
{
    return _userApi->ChangeName(std::move(toName), std::move(uuid), std::move(token), std::move(ct));
}

ApiTask<ChangeAvatarReceiveData> OstrelApi::ChangeAvatar(std::int32_t avatarId, OptionalText uuid, OptionalText token,
                                                         CancellationToken ct)
{
    return _userApi->ChangeAvatar(avatarId, std::move(uuid), std::move(token), std::move(ct));
}

ApiTask<ChangeGenderReceiveData> OstrelApi::ChangeGender(std::int32_t genderId, OptionalText uuid, OptionalText token,
                                                         CancellationToken ct)
{
    return _userApi->ChangeGender(genderId, std::move(uuid), std::move(token), std::move(ct));
}

ApiTask<TokenReceiveData> OstrelApi::RecoveryToken(std::string recoverPass, OptionalText uuid, OptionalText token,
                                                   CancellationToken ct)
{
    return _userApi->RecoveryToken(std::move(recoverPass), std::move(uuid), std::move(token), std::move(ct));
}

ApiTask<CheckParameterReceiveData> OstrelApi::CheckSaveParameter(OptionalText token, CancellationToken ct)
{
    return _userApi->CheckSaveParameter(std::move(token), std::move(ct));
}

ApiTask<TokenReceiveData> OstrelApi::SavePassword(std::string recoverPass, OptionalText token, CancellationToken ct)
{
    return _userApi->SavePassword(std::move(recoverPass), std::move(token), std::move(ct));
}

ApiTask<TokenReceiveData> OstrelApi::CorrectPassword(std::string uuid, OptionalText token, CancellationToken ct)
{
    return _userApi->CorrectPassword(std::move(uuid), std::move(token), std::move(ct));
}

// gameId comes after ct here, while the other operations end with ct. blackUuid and whiteUuid are
// both plain strings, so the compiler would not notice if they were exchanged.
ApiTask<SaveResultReceiveData> OstrelApi::SaveResult(std::string blackUuid, std::string whiteUuid, std::string record,
                                                     std::int32_t result, OptionalText token, CancellationToken ct,
                                                     OptionalText gameId)
{
    return _resultApi->SaveResult(std::move(blackUuid), std::move(whiteUuid), std::move(record), result,
                                  std::move(token), std::move(ct), std::move(gameId));
}

// viewLimit and beginIndex are both integers and easy to swap: GetRecords(20, 40, ...) asks for a
// limit of 20 from begin index 40.
ApiTask<GetRecordsReceiveData> OstrelApi::GetRecords(std::int32_t viewLimit, std::int32_t beginIndex, OptionalText uuid,
                                                     OptionalText token, CancellationToken ct)
{
    return _recordApi->GetRecords(viewLimit, beginIndex, std::move(uuid), std::move(token), std::move(ct));
}

ApiTask<CountRecordsReceiveData> OstrelApi::CountRecords(OptionalText uuid, OptionalText token, CancellationToken ct)
{
    return _recordApi->CountRecords(std::move(uuid), std::move(token), std::move(ct));
}

ApiTask<RankingReceiveData> OstrelApi::GetTop(std::int32_t range, OptionalText token, CancellationToken ct)
{
    return _rankingApi->GetTop(range, std::move(token), std::move(ct));
}

// uuid is a plain string, not an OptionalText: the ranking part sends it as given and does not
// fall back to the stored one.
ApiTask<RankingReceiveData> OstrelApi::GetAroundRank(std::string uuid, std::int32_t range, OptionalText token,
                                                     CancellationToken ct)
{
    return _rankingApi->GetAroundRank(std::move(uuid), range, std::move(token), std::move(ct));
}

// Yields a LogInResult instead of a NetworkResponse, so a caller cannot judge it with the
// responseCode and IsSucceed used for the other operations.
platform::Task<LogInResult> OstrelApi::LogIn(std::string uuid, std::optional<std::string> token,
                                             std::string recoverPass, int maxTryCount, CancellationToken ct)
{
    return _certificateApi->LogIn(std::move(uuid), std::move(token), std::move(recoverPass), maxTryCount,
                                  std::move(ct));
}

}  // namespace Network::Api
