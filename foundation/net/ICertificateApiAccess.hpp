#pragma once
#include <optional>
#include <string>

#include "platform/task/CancellationToken.hpp"
#include "platform/task/Task.hpp"

namespace Network::Api {

struct LogInResult {
    bool ok = false;
    // The token the server returned for the login that succeeded; none on failure.
    std::optional<std::string> token;
};

// The REST client's login with token recovery.
class ICertificateApiAccess {
public:
    virtual ~ICertificateApiAccess() = default;
    // token none = the stored one. Never raises for network trouble: any failure,
    // cancellation included, gives (false, none).
    virtual platform::Task<LogInResult> LogIn(std::string uuid, std::optional<std::string> token,
                                              std::string recoverPass, int maxTryCount,
                                              platform::CancellationToken ct) = 0;
};

}  // namespace Network::Api
