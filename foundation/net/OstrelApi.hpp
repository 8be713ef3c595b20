/*
 * Puts accounts, results, records, ranking and login behind a single object, so a caller needs no
 * knowledge of the separate request classes. Construction fixes the address, the key and the time
 * limit, and no operation here changes a member afterwards. An OstrelApiAccessor can hold the
 * client and hand the same object out under each narrower interface.
 */
#pragma once
// The REST client: one shared sender, the four request classes and the login, each
// operation forwarded unchanged. The base URL and the api key are settings (the
// phone's "rest.base_url" and "rest.api_key"), never compiled in.
#include <memory>
#include <string>

#include "foundation/net/IOstrelApiAccess.hpp"
#include "foundation/net/ISendRequest.hpp"

namespace Network::Api {

// Owns its parts through unique_ptr, so it cannot be copied; to use one client in several places,
// share it through a shared_ptr as the accessor does.
class OstrelApi : public IOstrelApiAccess {
public:
    // Name of the form field that carries the api key; the sender appends it after the operation's
    // own fields.
    static constexpr const char* FormKeyByApiKey = "api_key";
    // In seconds. The constructor passes it to all five parts, so a change here reaches each of
    // them.
    static constexpr int TimeOutLimit = 20;

    // With the current phone's settings.
    OstrelApi();
    // The sender joins serverUrl and the action path with nothing between them, so serverUrl has
    // to end with "/": paths such as "ranking/get" start without one. apiKey goes on to the sender
    // and is not kept here.
    OstrelApi(std::string serverUrl, std::string apiKey);

    // Refers to the client's own string, so the reference is valid only while the client lives.
    const std::string& ServerUrl() const { return _serverUrl; }

    ApiTask<SignUpReceiveData> SignUp(std::string name, std::string osName, std::string recoveryPass,
                                      std::int32_t genderId, OptionalText token,
                                      platform::CancellationToken ct) override;
    ApiTask<ReceiveStatus> SetOsInfo(std::string osName, OptionalText uuid, OptionalText token,
                                     platform::CancellationToken ct) override;
    ApiTask<GetUserReceiveData> GetUserData(std::string targetUuid, OptionalText token,
                                            platform::CancellationToken ct) override;
    ApiTask<ChangeNameReceiveData> ChangeName(std::string toName, OptionalText uuid, OptionalText token,
                                              platform::CancellationToken ct) override;
    ApiTask<ChangeAvatarReceiveData> ChangeAvatar(std::int32_t avatarId, OptionalText uuid, OptionalText token,
                                                  platform::CancellationToken ct) override;
    ApiTask<ChangeGenderReceiveData> ChangeGender(std::int32_t genderId, OptionalText uuid, OptionalText token,
                                                  platform::CancellationToken ct) override;
    ApiTask<TokenReceiveData> RecoveryToken(std::string recoverPass, OptionalText uuid, OptionalText token,
                                            platform::CancellationToken ct) override;
    ApiTask<CheckParameterReceiveData> CheckSaveParameter(OptionalText token, platform::CancellationToken ct) override;
    ApiTask<TokenReceiveData> SavePassword(std::string recoverPass, OptionalText token,
                                           platform::CancellationToken ct) override;
    ApiTask<TokenReceiveData> CorrectPassword(std::string uuid, OptionalText token,
                                              platform::CancellationToken ct) override;
    // A default argument follows the static type of the call: this std::nullopt counts for calls
    // through OstrelApi itself, while calls through an interface use the default declared there.
    // Without a gameId the form has no such field.
    ApiTask<SaveResultReceiveData> SaveResult(std::string blackUuid, std::string whiteUuid, std::string record,
                                              std::int32_t result, OptionalText token, platform::CancellationToken ct,
                                              OptionalText gameId = std::nullopt) override;
    ApiTask<GetRecordsReceiveData> GetRecords(std::int32_t viewLimit, std::int32_t beginIndex, OptionalText uuid,
                                              OptionalText token, platform::CancellationToken ct) override;
    ApiTask<CountRecordsReceiveData> CountRecords(OptionalText uuid, OptionalText token,
                                                  platform::CancellationToken ct) override;
    ApiTask<RankingReceiveData> GetTop(std::int32_t range, OptionalText token, platform::CancellationToken ct) override;
    ApiTask<RankingReceiveData> GetAroundRank(std::string uuid, std::int32_t range, OptionalText token,
                                              platform::CancellationToken ct) override;
    platform::Task<LogInResult> LogIn(std::string uuid, std::optional<std::string> token, std::string recoverPass,
                                      int maxTryCount, platform::CancellationToken ct) override;

private:
    std::string _serverUrl;
    // These five are typed as interfaces, which keeps the request classes' headers out of this
    // one. The constructor fills them all and no method resets them, so the forwarding calls make
    // no null check.
    std::unique_ptr<IUserApiAccess> _userApi;
    std::unique_ptr<IResultApiAccess> _resultApi;
    std::unique_ptr<IRecordApiAccess> _recordApi;
    std::unique_ptr<IRankingApiAccess> _rankingApi;
    std::unique_ptr<ICertificateApiAccess> _certificateApi;
};

}  // namespace Network::Api
