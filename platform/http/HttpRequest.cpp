#include "platform/http/HttpRequest.hpp"

#include <algorithm>
#include <cctype>

namespace platform {

namespace {

struct UrlParts {
    std::string scheme;
    std::string host;
    bool hasUser = false;
};

std::string lower(std::string_view text)
{
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

bool parse(std::string_view url, UrlParts& parts)
{
    const auto colon = url.find("://");
    if (colon == std::string_view::npos) return false;
    parts.scheme = lower(url.substr(0, colon));
    std::string_view rest = url.substr(colon + 3);
    const auto end = rest.find_first_of("/?#");
    std::string_view authority = rest.substr(0, end);
    if (authority.find('@') != std::string_view::npos) {
        parts.hasUser = true;
        authority = authority.substr(authority.rfind('@') + 1);
    }
    if (!authority.empty() && authority.front() == '[') {
        const auto close = authority.find(']');
        if (close == std::string_view::npos) return false;
        parts.host = lower(authority.substr(0, close + 1));
    } else {
        parts.host = lower(authority.substr(0, authority.find(':')));
    }
    return !parts.host.empty();
}

bool isLoopbackHost(const std::string& host)
{
    if (host == "localhost" || host == "[::1]") return true;
    // 127.a.b.c in dotted decimal, nothing else.
    if (host.rfind("127.", 0) != 0) return false;
    int parts = 0;
    std::size_t i = 0;
    while (i <= host.size()) {
        const auto dot = std::min(host.find('.', i), host.size());
        const std::string part = host.substr(i, dot - i);
        if (part.empty() || part.size() > 3 || part.find_first_not_of("0123456789") != std::string::npos ||
            std::stoi(part) > 255)
            return false;
        ++parts;
        i = dot + 1;
    }
    return parts == 4;
}

}  // namespace

HttpRequest HttpRequest::get(std::string url, int timeoutSeconds)
{
    HttpRequest request;
    request.url = std::move(url);
    request.timeoutSeconds = timeoutSeconds;
    return request;
}

HttpRequest HttpRequest::postForm(std::string url, HttpFields form, HttpFields headers, int timeoutSeconds)
{
    HttpRequest request;
    request.method = Method::Post;
    request.url = std::move(url);
    request.form = std::move(form);
    request.headers = std::move(headers);
    request.timeoutSeconds = timeoutSeconds;
    return request;
}

std::string encodeForm(const HttpFields& fields)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    auto append = [&out](const std::string& text) {
        for (unsigned char c : text) {
            if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
                out += static_cast<char>(c);
            } else if (c == ' ') {
                out += '+';
            } else {
                out += '%';
                out += kHex[c >> 4];
                out += kHex[c & 0xF];
            }
        }
    };
    for (const auto& [name, value] : fields) {
        if (!out.empty()) out += '&';
        append(name);
        out += '=';
        append(value);
    }
    return out;
}

std::string checkUrl(std::string_view url)
{
    if (std::any_of(url.begin(), url.end(), [](unsigned char c) { return c <= ' ' || c == 0x7F; }))
        return "the address holds blanks or control characters";
    UrlParts parts;
    if (!parse(url, parts)) return "the address is not a URL";
    if (parts.scheme != "http" && parts.scheme != "https") return "only http and https are allowed";
    if (parts.hasUser) return "addresses with a user part are not allowed";
    if (parts.scheme == "http" && !isLoopbackHost(parts.host)) return "plain http is allowed only to loopback hosts";
    return {};
}

bool isLoopbackUrl(std::string_view url)
{
    UrlParts parts;
    return parse(url, parts) && isLoopbackHost(parts.host);
}

}  // namespace platform
