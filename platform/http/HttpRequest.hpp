#pragma once
// What one HTTP request asks for and what came back. A response never throws:
// status is 0 when nothing answered (no connection, time-out, refused by the
// URL rule), networkError is set when the transfer itself failed, httpError
// when the server answered with a status of 400 or more.

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

using HttpFields = std::vector<std::pair<std::string, std::string>>;

struct HttpRequest {
    enum class Method { Get, Post };

    static constexpr int kDefaultTimeoutSeconds = 20;

    Method method = Method::Get;
    std::string url;
    HttpFields form;  // POST only; sent in this order
    HttpFields headers;  // "Name", "value"
    // Whole seconds for the whole transfer; 0 or less means the default (never unbounded).
    int timeoutSeconds = kDefaultTimeoutSeconds;

    static HttpRequest get(std::string url, int timeoutSeconds = kDefaultTimeoutSeconds);
    static HttpRequest postForm(std::string url, HttpFields form, HttpFields headers = {},
                                int timeoutSeconds = kDefaultTimeoutSeconds);
};

struct HttpResponse {
    std::int64_t status = 0;
    std::string body;
    bool networkError = false;
    bool httpError = false;
    std::string errorText;  // never holds request data

    bool ok() const { return !networkError && !httpError; }
};

// application/x-www-form-urlencoded: name=value pairs joined by "&", UTF-8,
// space as "+", everything but unreserved characters percent-encoded.
std::string encodeForm(const HttpFields& fields);

// Empty when the URL may be requested, else why not: only http and https,
// no user part, plain http only to a loopback host (localhost, 127.0.0.0/8, ::1).
std::string checkUrl(std::string_view url);
bool isLoopbackUrl(std::string_view url);

}  // namespace platform
