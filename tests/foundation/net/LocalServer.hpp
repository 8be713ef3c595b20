#pragma once
// The real local server, started as a child process on a free loopback port with its
// own temporary data folder and test hooks, for the REST client's tests. Hooks are
// called with a small HTTP client of the tests' own.
#include <sys/types.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/support/TempFolder.hpp"

namespace nettest {

inline constexpr const char* ApiKey = "TestApiKey0123456789abcdefghijkl";

class LocalServer {
public:
    LocalServer();
    ~LocalServer();
    LocalServer(const LocalServer&) = delete;
    LocalServer& operator=(const LocalServer&) = delete;

    // "http://127.0.0.1:PORT"
    const std::string& Address() const { return _address; }
    std::string RestBaseUrl() const { return _address + "/v1/"; }
    // Stops the process; requests to its address then find nobody.
    void Stop();

    // POSTs to /test/<name> with the fields and the api key; the reply's JSON (null when none).
    nlohmann::json Hook(const std::string& name, std::vector<std::pair<std::string, std::string>> fields = {});
    void Reset() { Hook("reset"); }
    // Arms a fault ("401", "500", "delay", "failed", "non_json") for the next `times` requests of an action.
    void Inject(const std::string& action, const std::string& fault, int times = 1, int delayMs = -1);
    // The requests the server received, oldest first (secrets redacted by the server).
    nlohmann::json Calls();
    nlohmann::json Accounts();

private:
    testsupport::TempFolder _dataDir{"net-test"};
    std::string _address;
    std::string _host;
    int _port = 0;
    pid_t _pid = -1;
};

}  // namespace nettest
