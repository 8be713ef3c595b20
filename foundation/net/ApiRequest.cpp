/*
 * Supplies the non-template parts of an API request: the fallback to the stored uuid, and the
 * check that a reply body is a JSON object before DecodeReply reads a record from it.
 */
#include "foundation/net/ApiRequest.hpp"

#include "foundation/PrefsKey.hpp"
#include "platform/runtime/AppContext.hpp"
#include "platform/storage/PhoneStorage.hpp"

namespace Network::Api {

std::string StoredUuid()
{
    return platform::PhoneStorage::current().preferences().getString(PrefsKey::UuidKey, "");
}

std::string UuidOrStored(const std::optional<std::string>& uuid)
{
    // An empty string still counts as given; the stored uuid is read just for nullopt.
    return uuid ? *uuid : StoredUuid();
}

}  // namespace Network::Api

namespace Network::Api::detail {

std::optional<platform::json::Json> ParseReply(const std::optional<std::string>& text, std::string_view action,
                                               std::int64_t responseCode)
{
    if (!text || text->empty()) return std::nullopt;
    std::optional<platform::json::Json> parsed = platform::json::tryParse(*text);
    // Valid JSON is not enough: "[1]" parses but has no named fields for readJson, so it is
    // refused too.
    if (!parsed || !parsed->is_object()) {
        platform::AppContext::current().log().warning("Reply to " + std::string(action) + " (HTTP " +
                                                      std::to_string(responseCode) +
                                                      ") is not a JSON object; taken as no reply.");
        return std::nullopt;
    }
    return parsed;
}

}  // namespace Network::Api::detail
