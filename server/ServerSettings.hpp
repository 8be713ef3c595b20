#pragma once

// What one server process is started with.

#include <filesystem>
#include <string>
#include <string_view>

namespace server {

// Caps per minute on what clients may do; 0 lifts a cap (load runs and test harnesses only).
struct RestThrottles {
    int resultsPerPairPerMinute = 3;  // one pair of accounts, either colour
    int resultsAgainstPlayerPerMinute = 10;  // against one account, posted by all its opponents
    int registrationsPerSourcePerMinute = 5;  // from one address
    int registrationsPerMinute = 600;  // from all addresses
};

struct ServerSettings {
    static constexpr int DefaultPort = 8765;
    static constexpr int DefaultAvatarCount = 12;

    std::string host = "127.0.0.1";
    int port = DefaultPort;  // 0: any free port
    std::filesystem::path dataDir;
    std::string apiKey;
    bool testHooks = false;
    int avatarCount = DefaultAvatarCount;  // server avatar ids run from 1 to this
    std::string appVersion;  // named as the latest version in the default maintenance file
    RestThrottles throttles;
};

// 127.0.0.0/8, ::1 or "localhost".
bool IsLoopbackHost(const std::string& host);

// The api key shared with the clients: 32 ASCII letters and digits.
bool IsWellFormedApiKey(std::string_view key);

}  // namespace server
