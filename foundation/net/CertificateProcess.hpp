#pragma once
// Login with token recovery: on HTTP 401 it reports "unauthorized_error" to analytics,
// fetches a new token with the account's recovery password (no "Authorization"
// header) and logs in again with it, up to maxTryCount logins. The token of a
// recovery after the last allowed login is dropped; the next login recovers again.
#include <memory>

#include "foundation/net/ICertificateApiAccess.hpp"
#include "foundation/net/ISendRequest.hpp"
#include "foundation/net/UserApi.hpp"

namespace Network::Api {

class CertificateProcess : public ICertificateApiAccess {
public:
    // The same endpoints as the account requests'.
    static constexpr const char* LoginAction = UserApi::LoginAction;
    static constexpr const char* RecoveryTokenAction = UserApi::RecoveryTokenAction;
    static constexpr const char* UnauthorizedEvent = "unauthorized_error";

    CertificateProcess(std::shared_ptr<ISendRequest> sendRequest, int timeoutLimit);

    platform::Task<LogInResult> LogIn(std::string uuid, std::optional<std::string> token, std::string recoverPass,
                                      int maxTryCount, platform::CancellationToken ct) override;

private:
    std::shared_ptr<ISendRequest> _sendRequest;
    int _timeoutLimit;
};

}  // namespace Network::Api
