#pragma once

// What tests of the client need from the server beyond the API: faults injected into one
// action, a log of the requests received (secrets left out) and a way to wait that the
// server's shutdown can cut short. Only a server started with test hooks on loopback has them.

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace server {

enum class Fault {
    Unauthorized,  // HTTP 401
    ServerError,  // HTTP 500
    Delay,  // answer normally, but only after a delay
    Failed,  // HTTP 200 with "status" "failed", nothing done
    NonJson,  // HTTP 200 with a body that is not JSON, nothing done
};

std::optional<Fault> ParseFault(const std::string& name);

class TestHooks {
public:
    struct Injection {
        Fault fault = Fault::ServerError;
        int remaining = 1;
        std::chrono::milliseconds delay{0};
    };

    static constexpr std::size_t MaxLoggedCalls = 1000;

    void Inject(const std::string& action, const Injection& injection);
    void ClearFaults();
    // The fault for this request of the action, if one is armed; counts it off.
    std::optional<Injection> Take(const std::string& action);

    void LogCall(nlohmann::ordered_json entry);
    nlohmann::ordered_json Calls() const;
    void ClearCalls();

    // Sleeps for the duration; false when the server stopped meanwhile.
    bool Sleep(std::chrono::milliseconds duration);
    void Stop();

private:
    mutable std::mutex _mutex;
    std::condition_variable _stopped;
    bool _stopping = false;
    std::map<std::string, Injection> _faults;
    std::deque<nlohmann::ordered_json> _calls;
};

}  // namespace server
