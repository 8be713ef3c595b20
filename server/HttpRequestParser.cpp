/*
 * Checks the bytes at the front of the buffer in order: size of the head, request line, headers,
 * body length, body. No state is kept between calls, so the caller passes the whole buffer again
 * after each read and drops the consumed bytes once a request is Complete. A failed check returns
 * at once through Refuse with the status to answer, and a default HttpParse means that more bytes
 * are needed.
 */
#include "server/HttpRequestParser.hpp"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <optional>

namespace server {

namespace {

constexpr std::string_view LineEnd = "\r\n";
constexpr std::string_view HeadEnd = "\r\n\r\n";

bool EqualNoCase(std::string_view a, std::string_view b)
{
    // The casts matter because std::tolower is undefined for negative values, which a plain char
    // may hold.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

bool IsTokenChar(char c)
{
    static constexpr std::string_view Extra = "!#$%&'*+-.^_`|~";
    return std::isalnum(static_cast<unsigned char>(c)) || Extra.find(c) != std::string_view::npos;
}

bool IsToken(std::string_view text)
{
    return !text.empty() && std::all_of(text.begin(), text.end(), IsTokenChar);
}

bool IsTargetChar(char c)
{
    const auto u = static_cast<unsigned char>(c);
    return u > 0x20 && u < 0x7f;
}

// Bytes from 0x80 up are allowed here, unlike in a target, which must be printable ASCII without
// spaces.
bool IsValueChar(char c)
{
    const auto u = static_cast<unsigned char>(c);
    return c == '\t' || (u >= 0x20 && u != 0x7f);
}

std::string_view Trim(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

// True when the comma-separated header value lists `token`.
bool ListsToken(std::string_view value, std::string_view token)
{
    while (!value.empty()) {
        const std::size_t comma = value.find(',');
        // For "keep-alive, Close" the second piece is trimmed to "Close" and matches "close".
        // Without a comma, substr takes all that is left.
        if (EqualNoCase(Trim(value.substr(0, comma)), token)) return true;
        if (comma == std::string_view::npos) break;
        value.remove_prefix(comma + 1);
    }
    return false;
}

HttpParse Refuse(int status, std::string reason)
{
    HttpParse parse;
    parse.outcome = HttpParse::Outcome::Refused;
    parse.status = status;
    parse.reason = std::move(reason);
    return parse;
}

}  // namespace

const std::string* HttpRequest::Header(std::string_view name) const
{
    for (const auto& [key, value] : headers) {
        if (EqualNoCase(key, name)) return &value;
    }
    return nullptr;
}

HttpParse ParseHttpRequest(std::string_view buffer, const HttpLimits& limits)
{
    // Blank lines before a request line are tolerated, as after a body sent with a stray CRLF.
    std::size_t start = 0;
    while (buffer.substr(start, LineEnd.size()) == LineEnd) start += LineEnd.size();
    // Without this bound a client could send blank lines for as long as it liked and never be
    // refused.
    if (start > limits.maxHeaderBytes) return Refuse(400, "blank lines instead of a request");
    const std::string_view text = buffer.substr(start);

    const std::size_t headEnd = text.find(HeadEnd);
    if (headEnd == std::string_view::npos) {
        if (text.size() > limits.maxHeaderBytes) return Refuse(431, "the request head is too large");
        // A request line that can never be valid is refused before the head is complete.
        const std::size_t firstLine = text.find(LineEnd);
        if (firstLine == std::string_view::npos && text.size() > 0 && !IsTokenChar(text.front())) {
            return Refuse(400, "not an HTTP request");
        }
        return {};
    }
    // Needed besides the check above because a too large head may arrive complete. The blank line
    // counts, so a head of exactly maxHeaderBytes passes.
    if (headEnd + HeadEnd.size() > limits.maxHeaderBytes) return Refuse(431, "the request head is too large");

    HttpParse parse;
    HttpRequest& request = parse.request;
    // Keeps the CRLF of the last line but not the blank line, so each find of LineEnd below
    // succeeds.
    std::string_view head = text.substr(0, headEnd + LineEnd.size());

    // Request line: METHOD SP target SP HTTP/1.x
    const std::size_t lineEnd = head.find(LineEnd);
    const std::string_view line = head.substr(0, lineEnd);
    head.remove_prefix(lineEnd + LineEnd.size());
    const std::size_t space1 = line.find(' ');
    const std::size_t space2 = space1 == std::string_view::npos ? space1 : line.find(' ', space1 + 1);
    // Exactly two spaces are required. In "GET /a?b HTTP/1.1" they are at 3 and 8, so the target
    // has 8 - 3 - 1 = 4 characters.
    if (space2 == std::string_view::npos || line.find(' ', space2 + 1) != std::string_view::npos) {
        return Refuse(400, "malformed request line");
    }
    const std::string_view method = line.substr(0, space1);
    const std::string_view target = line.substr(space1 + 1, space2 - space1 - 1);
    const std::string_view version = line.substr(space2 + 1);
    if (!IsToken(method)) return Refuse(400, "malformed method");
    if (target.empty() || target.front() != '/' || !std::all_of(target.begin(), target.end(), IsTargetChar)) {
        return Refuse(400, "malformed target");
    }
    if (version == "HTTP/1.1") {
        request.minorVersion = 1;
    } else if (version == "HTTP/1.0") {
        request.minorVersion = 0;
    } else if (version.starts_with("HTTP/")) {
        return Refuse(505, "only HTTP/1.0 and HTTP/1.1 are served");
    } else {
        return Refuse(400, "malformed version");
    }
    request.method = method;
    const std::size_t question = target.find('?');
    // Only the first '?' splits, so "/a?b=1?c" gives the path "/a" and the query "b=1?c".
    request.path = target.substr(0, question);
    if (question != std::string_view::npos) request.query = target.substr(question + 1);

    // Headers: name ":" OWS value OWS, no folded lines.
    while (!head.empty()) {
        const std::size_t end = head.find(LineEnd);
        const std::string_view field = head.substr(0, end);
        head.remove_prefix(end + LineEnd.size());
        const std::size_t colon = field.find(':');
        // A folded line starts with a blank, which is no token character, so it is refused here,
        // as is "Host : x" with its space before the colon.
        if (colon == std::string_view::npos || !IsToken(field.substr(0, colon))) {
            return Refuse(400, "malformed header line");
        }
        const std::string_view value = Trim(field.substr(colon + 1));
        if (!std::all_of(value.begin(), value.end(), IsValueChar)) return Refuse(400, "control character in a header");
        if (request.headers.size() == limits.maxHeaders) return Refuse(431, "too many headers");
        request.headers.emplace_back(field.substr(0, colon), value);
    }

    // With transfer codings refused, Content-Length alone decides where the body ends.
    if (request.Header("Transfer-Encoding") != nullptr) return Refuse(501, "only Content-Length bodies are accepted");
    std::optional<std::size_t> length;
    for (const auto& [name, value] : request.headers) {
        if (!EqualNoCase(name, "Content-Length")) continue;
        std::size_t parsed = 0;
        const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), parsed);
        if (value.empty() || error == std::errc::result_out_of_range) return Refuse(413, "the body is too large");
        // The number must fill the whole value: "12a" stops after 12 and is refused, and so are
        // "+5" and "-1", as from_chars takes no sign here.
        if (error != std::errc() || end != value.data() + value.size()) return Refuse(400, "malformed Content-Length");
        // Repeats that agree pass, even "5" and "05". Differing ones would leave it unclear where
        // the next request starts.
        if (length && *length != parsed) return Refuse(400, "conflicting Content-Length headers");
        length = parsed;
    }
    const std::size_t bodyLength = length.value_or(0);
    // Tested before the body is waited for, so an oversized request is refused as soon as its head
    // is in.
    if (bodyLength > limits.maxBodyBytes) return Refuse(413, "the body is too large");

    const std::string* connection = request.Header("Connection");
    request.keepAlive = request.minorVersion == 1 ? !(connection && ListsToken(*connection, "close"))
                                                  : (connection && ListsToken(*connection, "keep-alive"));

    // The end of the head was found, so bodyStart is at most text.size() and the subtraction below
    // cannot wrap.
    const std::size_t bodyStart = headEnd + HeadEnd.size();
    // "Expect: 100-continue" gets no interim answer: such clients send the body after a short wait.
    if (text.size() - bodyStart < bodyLength) return {};
    request.body = text.substr(bodyStart, bodyLength);
    parse.outcome = HttpParse::Outcome::Complete;
    // Skipped blank lines count too: one stray CRLF, a head of 40 bytes and a body of 5 give 2 +
    // 40 + 5 = 47.
    parse.consumed = start + bodyStart + bodyLength;
    return parse;
}

}  // namespace server
