#pragma once
// Every request to the REST server goes through one sender. It appends the api key as
// the last form field (never a header), POSTs the form to the base URL + the action
// path, adds "Authorization: Token <t>" when asked, and waits under the caller's
// token. Network trouble, an HTTP error status and a cancellation never raise: they
// give the status without text. Nothing of the form, the header, the token or the api
// key is ever logged. It keeps no per-request state, so requests may overlap.
#include <string>

#include "foundation/net/ISendRequest.hpp"

namespace Network::Api {

class RequestSender : public ISendRequest {
public:
    RequestSender(std::string serverUrl, std::string formKeyByApiKey, std::string apiKey);

    platform::Task<SendResult> Send(std::string targetActionUrl, Form form, bool isNeedToken, int timeOutLimit,
                                    std::optional<std::string> token,
                                    platform::CancellationToken cancellationToken) override;

private:
    const std::string _serverUrl;
    const std::string _formKeyByApiKey;
    const std::string _apiKey;
};

}  // namespace Network::Api
