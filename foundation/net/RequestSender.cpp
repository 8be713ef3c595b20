/*
 * Turns a form into an HTTP POST and its outcome into a SendResult. Send gathers the key, headers
 * and address, then passes a finished request to Transfer, which alone talks to the HTTP client
 * and sorts the outcome.
 */
#include "foundation/net/RequestSender.hpp"

#include "foundation/PrefsKey.hpp"
#include "platform/http/HttpClient.hpp"
#include "platform/storage/PhoneStorage.hpp"
#include "platform/task/OperationCanceledException.hpp"

namespace Network::Api {

namespace {

// A free function taking its arguments by value: the coroutine owns all it needs during the wait
// and has no path back to the sender.
platform::Task<SendResult> Transfer(platform::HttpRequest request, platform::CancellationToken cancellationToken)
{
    platform::HttpResponse response;
    try {
        response = co_await platform::HttpClient::current().send(std::move(request), cancellationToken);
    } catch (const platform::OperationCanceledException&) {
        // A cancelled wait counts as a failed request; callers see no record.
        co_return SendResult{0, std::nullopt};
    }
    // An error status is kept but its body is dropped: a 404 gives {404, no text}, so the caller
    // can still tell it from a cancellation, which gives 0.
    if (!response.ok()) co_return SendResult{response.status, std::nullopt};
    co_return SendResult{response.status, std::move(response.body)};
}

}  // namespace

RequestSender::RequestSender(std::string serverUrl, std::string formKeyByApiKey, std::string apiKey)
    : _serverUrl(std::move(serverUrl)), _formKeyByApiKey(std::move(formKeyByApiKey)), _apiKey(std::move(apiKey))
{}

platform::Task<SendResult> RequestSender::Send(std::string targetActionUrl, Form form, bool isNeedToken,
                                               int timeOutLimit, std::optional<std::string> token,
                                               platform::CancellationToken cancellationToken)
{
    // Everything of this sender is read before the first wait, so a sender dropped
    // meanwhile cannot be touched afterwards.
    form.emplace_back(_formKeyByApiKey, _apiKey);
    platform::HttpFields headers;
    if (isNeedToken) {
        // A token passed in wins over the stored one. When isNeedToken is false neither is used,
        // even if the caller gave one.
        const std::string value =
            token ? *token : platform::PhoneStorage::current().preferences().getProtectedString(PrefsKey::TokenKey, "");
        headers.emplace_back("Authorization", "Token " + value);
    }
    // Plain joining: a base ending in "/" plus "record/get" gives the full path.
    platform::HttpRequest request = platform::HttpRequest::postForm(_serverUrl + targetActionUrl, std::move(form),
                                                                    std::move(headers), timeOutLimit);
    co_return co_await Transfer(std::move(request), std::move(cancellationToken));
}

}  // namespace Network::Api
