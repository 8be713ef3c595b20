/*
 * Checks two start-up values by their text alone, without name lookup or network access.
 */
#include "server/ServerSettings.hpp"

#include <arpa/inet.h>

#include <algorithm>
#include <cstring>

namespace server {

bool IsLoopbackHost(const std::string& host)
{
    if (host == "localhost") return true;
    in_addr v4{};
    if (inet_pton(AF_INET, host.c_str(), &v4) == 1) return (ntohl(v4.s_addr) >> 24) == 127;
    in6_addr v6{};
    if (inet_pton(AF_INET6, host.c_str(), &v6) == 1) return std::memcmp(&v6, &in6addr_loopback, sizeof v6) == 0;
    return false;
}

bool IsWellFormedApiKey(std::string_view key)
{
    return key.size() == 32 && std::all_of(key.begin(), key.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
           });
}

}  // namespace server
