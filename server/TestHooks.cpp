/*
 * Keeps armed faults by action name and a bounded call log, both under one mutex that also guards
 * the stop flag on which Sleep waits.
 */
#include "server/TestHooks.hpp"

namespace server {

std::optional<Fault> ParseFault(const std::string& name)
{
    if (name == "401") return Fault::Unauthorized;
    if (name == "500") return Fault::ServerError;
    if (name == "delay") return Fault::Delay;
    if (name == "failed") return Fault::Failed;
    if (name == "non_json") return Fault::NonJson;
    return std::nullopt;
}

void TestHooks::Inject(const std::string& action, const Injection& injection)
{
    std::lock_guard lock(_mutex);
    // Replaces a fault already armed for the action, along with its remaining count.
    _faults[action] = injection;
}

void TestHooks::ClearFaults()
{
    std::lock_guard lock(_mutex);
    _faults.clear();
}

std::optional<TestHooks::Injection> TestHooks::Take(const std::string& action)
{
    std::lock_guard lock(_mutex);
    const auto found = _faults.find(action);
    if (found == _faults.end()) return std::nullopt;
    // Copied before the entry may be erased. With remaining 2 the fault is returned twice, and the
    // second call removes it.
    const Injection injection = found->second;
    if (--found->second.remaining <= 0) _faults.erase(found);
    return injection;
}

void TestHooks::LogCall(nlohmann::ordered_json entry)
{
    std::lock_guard lock(_mutex);
    _calls.push_back(std::move(entry));
    if (_calls.size() > MaxLoggedCalls) _calls.pop_front();
}

nlohmann::ordered_json TestHooks::Calls() const
{
    std::lock_guard lock(_mutex);
    nlohmann::ordered_json calls = nlohmann::ordered_json::array();
    for (const auto& call : _calls) calls.push_back(call);
    return calls;
}

void TestHooks::ClearCalls()
{
    std::lock_guard lock(_mutex);
    _calls.clear();
}

bool TestHooks::Sleep(std::chrono::milliseconds duration)
{
    std::unique_lock lock(_mutex);
    // Waiting releases the mutex, so other calls go on meanwhile. After Stop the predicate holds
    // at once and Sleep returns false without waiting.
    return !_stopped.wait_for(lock, duration, [this] { return _stopping; });
}

void TestHooks::Stop()
{
    {
        // Setting the flag under the mutex keeps a sleeper from missing the notice between its
        // test and its wait.
        std::lock_guard lock(_mutex);
        _stopping = true;
    }
    _stopped.notify_all();
}

}  // namespace server
