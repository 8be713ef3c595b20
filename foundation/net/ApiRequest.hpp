#pragma once
// One REST request from form to typed reply, shared by the request classes and the
// login. A body that is not a JSON object (a captive portal's page, a proxy's error)
// counts as a reply without a record and logs a warning naming only the action and
// the status, so every caller's "no record" path runs instead of an error escaping
// into a flow behind the loading overlay.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "foundation/net/ISendRequest.hpp"
#include "foundation/net/NetworkResponse.hpp"
#include "platform/json/Json.hpp"

namespace Network::Api {

// The stored preference "uuid" (empty when absent).
std::string StoredUuid();
// uuid, or the stored one when none is given.
std::string UuidOrStored(const std::optional<std::string>& uuid);

namespace detail {
// The parsed object, or none (with the warning) for text that is not a JSON object;
// none without a warning for null or empty text.
std::optional<platform::json::Json> ParseReply(const std::optional<std::string>& text, std::string_view action,
                                               std::int64_t responseCode);
}  // namespace detail

template <class T>
std::optional<T> DecodeReply(const std::optional<std::string>& text, std::string_view action, std::int64_t responseCode)
{
    std::optional<platform::json::Json> parsed = detail::ParseReply(text, action, responseCode);
    if (!parsed) return std::nullopt;
    T record{};
    readJson(*parsed, record);
    return record;
}

// Sends through `sender` (kept alive for the request) and decodes the reply as T.
template <class T>
platform::Task<NetworkResponse<T>> SendApiRequest(std::shared_ptr<ISendRequest> sender, std::string action, Form form,
                                                  bool isNeedToken, int timeOutLimit, std::optional<std::string> token,
                                                  platform::CancellationToken cancellationToken)
{
    const SendResult sent = co_await sender->Send(action, std::move(form), isNeedToken, timeOutLimit, std::move(token),
                                                  std::move(cancellationToken));
    co_return NetworkResponse<T>(sent.responseCode, DecodeReply<T>(sent.text, action, sent.responseCode));
}

}  // namespace Network::Api
