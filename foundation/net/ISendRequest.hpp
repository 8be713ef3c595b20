#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "platform/http/HttpRequest.hpp"
#include "platform/task/CancellationToken.hpp"
#include "platform/task/Task.hpp"

namespace Network::Api {

// A request's form: text fields in the order they are sent.
using Form = platform::HttpFields;

// What came back: the status code, and the body text unless the request failed or
// was cancelled.
struct SendResult {
    std::int64_t responseCode = 0;
    std::optional<std::string> text;
};

class ISendRequest {
public:
    virtual ~ISendRequest() = default;
    // targetActionUrl: the action path without a leading "/"; timeOutLimit in seconds;
    // token: the value for the "Authorization" header, none for the stored one.
    virtual platform::Task<SendResult> Send(std::string targetActionUrl, Form form, bool isNeedToken, int timeOutLimit,
                                            std::optional<std::string> token,
                                            platform::CancellationToken cancellationToken) = 0;
};

}  // namespace Network::Api
