// The REST server's request reader: whatever bytes a connection has sent so far.
#include "server/HttpRequestParser.hpp"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using server::HttpParse;
    const std::string_view buffer(reinterpret_cast<const char*>(data), size);
    const HttpParse parse = server::ParseHttpRequest(buffer);
    if (parse.outcome == HttpParse::Outcome::Complete) {
        if (parse.consumed == 0 || parse.consumed > size) std::abort();
        // A whole request does not depend on what follows it.
        const HttpParse alone = server::ParseHttpRequest(buffer.substr(0, parse.consumed));
        if (alone.outcome != HttpParse::Outcome::Complete || alone.consumed != parse.consumed) std::abort();
        (void)parse.request.Header("content-length");
    } else if (parse.outcome == HttpParse::Outcome::Refused) {
        if (parse.status < 400 || parse.status > 599) std::abort();
    }
    return 0;
}
