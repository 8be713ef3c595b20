#pragma once

// One HTTP/1.x request read from the front of a connection's buffer. A pure function of the
// bytes received so far: it says whether a whole request is there, how many bytes it took
// (what follows is the next, pipelined request), or why the bytes can never make a request
// we serve. Only Content-Length bodies are accepted; a transfer coding is refused.

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace server {

struct HttpLimits {
    std::size_t maxHeaderBytes = 8 * 1024;  // request line and headers with their blank line
    std::size_t maxBodyBytes = 16 * 1024;
    std::size_t maxHeaders = 64;
};

struct HttpRequest {
    std::string method;
    std::string path;  // the target before any '?'
    std::string query;  // after the '?', undecoded
    int minorVersion = 1;  // HTTP/1.x
    std::vector<std::pair<std::string, std::string>> headers;  // values without surrounding blanks
    std::string body;
    bool keepAlive = true;
    std::string source;  // the client's address, set by the front (throttles count per source)

    // The first header of that name (compared without case), or null.
    const std::string* Header(std::string_view name) const;
};

struct HttpParse {
    enum class Outcome { Incomplete, Complete, Refused };
    Outcome outcome = Outcome::Incomplete;
    HttpRequest request;  // when Complete
    std::size_t consumed = 0;  // when Complete: the request's bytes
    int status = 0;  // when Refused: the HTTP status to answer before closing
    std::string reason;  // when Refused
};

HttpParse ParseHttpRequest(std::string_view buffer, const HttpLimits& limits = {});

}  // namespace server
