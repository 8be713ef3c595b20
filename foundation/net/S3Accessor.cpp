/*
 * Fetches the maintenance-state file and decides which of two dotted versions is newer. A fetch
 * sends one GET to the URL from the current phone settings, then checks status, cancellation,
 * emptiness and JSON shape in turn before readJson fills the record. The version comparison makes
 * no request of its own: it cuts both strings into parts and parses them in pairs from the left.
 * Neither half keeps anything between calls.
 */
#include "foundation/net/S3Accessor.hpp"

#include <algorithm>
#include <charconv>
#include <string_view>
#include <vector>

#include "foundation/ArgumentErrors.hpp"
#include "foundation/PhoneSettings.hpp"
#include "platform/http/HttpClient.hpp"
#include "platform/runtime/AppContext.hpp"

namespace Network::Api {

namespace {

// Cuts at each dot and keeps empty parts, so "1..2" gives "1", "" and "2", and an empty text gives
// one empty part. The views point into the caller's string, which must outlive them.
std::vector<std::string_view> SplitParts(std::string_view text)
{
    std::vector<std::string_view> parts;
    for (;;) {
        const std::size_t dot = text.find('.');
        parts.push_back(text.substr(0, dot));
        if (dot == std::string_view::npos) return parts;
        text.remove_prefix(dot + 1);
    }
}

// Accepts an optional sign followed by digits alone. The digit test is needed besides from_chars:
// for "+-5" the '+' is dropped and from_chars would gladly read "-5", but the leftover '-' fails
// the test. A value past the 32-bit range, such as 2147483648, passes the digit test and is caught
// by the from_chars error instead.
std::int32_t ParsePart(std::string_view part, const char* paramName)
{
    std::string_view digits = part;
    if (!digits.empty() && (digits.front() == '+' || digits.front() == '-')) digits.remove_prefix(1);
    const bool wellFormed =
        !digits.empty() && std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; });
    // from_chars reads a '-' itself but not a '+'.
    const std::string_view number = !part.empty() && part.front() == '-' ? part : digits;
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    if (!wellFormed || error != std::errc() || end != number.data() + number.size())
        throw ArgumentError("the version part \"" + std::string(part) + "\" is not a 32-bit decimal integer",
                            paramName);
    return value;
}

}  // namespace

std::string S3Accessor::ServerStateCheckS3FileUrl()
{
    return PhoneSettings::Current().maintenanceStateUrl();
}

platform::Task<std::optional<S3Accessor::S3Response>> S3Accessor::GetS3Response(platform::CancellationToken ct)
{
    platform::AppContext& phone = platform::AppContext::current();
    const platform::HttpResponse response =
        co_await platform::HttpClient::of(phone).send(platform::HttpRequest::get(ServerStateCheckS3FileUrl()), ct);
    if (!response.ok()) {
        platform::AppContext::current().log().warning("S3 Access Error.");
        co_return std::nullopt;
    }
    // An answer that arrives after cancellation is dropped here, before any parsing, so a
    // malformed body cannot raise an error for a caller who has already given up.
    if (ct.isCancellationRequested() || response.body.empty()) co_return std::nullopt;
    const platform::json::Json parsed = platform::json::parse(response.body);
    // Valid JSON can still be an array or a bare number; readJson looks fields up by name and
    // needs an object.
    if (!parsed.is_object()) throw platform::json::JsonFormatError("the maintenance-state file is not a JSON object");
    S3Response record;
    readJson(parsed, record);
    co_return record;
}

bool S3Accessor::IsUpdatedVersion(const std::optional<std::string>& checkTargetVersion,
                                  const std::optional<std::string>& latestVersion)
{
    if (!checkTargetVersion) throw ArgumentNullError("checkTargetVersion");
    if (!latestVersion) throw ArgumentNullError("latestVersion");
    const std::vector<std::string_view> check = SplitParts(*checkTargetVersion);
    const std::vector<std::string_view> latest = SplitParts(*latestVersion);
    if (check.size() != latest.size())
        throw ArgumentError("the two versions have different numbers of parts", "latestVersion");
    for (std::size_t i = 0; i < check.size(); ++i) {
        const std::int32_t latestPart = ParsePart(latest[i], "latestVersion");
        const std::int32_t checkPart = ParsePart(check[i], "checkTargetVersion");
        // The first unequal pair decides, as numbers and not as text: for 1.9.0 against 1.10.0 the
        // second parts give 9 < 10, so the result is true, where a text comparison would say the
        // opposite.
        if (checkPart != latestPart) return checkPart < latestPart;
    }
    return false;
}

void readJson(const platform::json::Json& in, S3Accessor::S3Response& out)
{
    using platform::json::readField;
    readField(in, "isMaintenance", out.isMaintenance);
    readField(in, "title", out.title);
    readField(in, "message", out.message);
    readField(in, "ios_latest_version", out.ios_latest_version);
    readField(in, "android_latest_version", out.android_latest_version);
}

}  // namespace Network::Api
