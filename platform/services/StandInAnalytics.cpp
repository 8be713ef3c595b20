/*
 * Records events in memory, optionally mirrors them to a file, and answers dependency checks with
 * a preset status. One mutex guards the events, the status, the check count and the list of worker
 * threads, so tests can read while other threads log. Each check starts one worker, which stays in
 * the list until the destructor joins it.
 */
#include "platform/services/StandInAnalytics.hpp"

#include "platform/json/Json.hpp"
#include "platform/task/TaskCompletionSource.hpp"

#include <fstream>
#include <thread>

namespace platform {

std::string_view toString(DependencyStatus status)
{
    switch (status) {
    case DependencyStatus::Available: return "Available";
    case DependencyStatus::UnavailableDisabled: return "UnavailableDisabled";
    case DependencyStatus::UnavailableInvalid: return "UnavailableInvalid";
    case DependencyStatus::UnavailableMissing: return "UnavailableMissing";
    case DependencyStatus::UnavailablePermission: return "UnavailablePermission";
    case DependencyStatus::UnavailableUpdating: return "UnavailableUpdating";
    case DependencyStatus::UnavailableUpdateRequired: return "UnavailableUpdateRequired";
    case DependencyStatus::UnavailableOther: return "UnavailableOther";
    }
    // Reached only for a value outside the enumerators; without a default case, compilers can warn
    // when a new enumerator is not listed.
    return "UnavailableOther";
}

StandInAnalytics::StandInAnalytics(std::filesystem::path eventFile) : _file(std::move(eventFile)) {}

StandInAnalytics::~StandInAnalytics()
{
    // Destroying a std::thread that is still joinable ends the program, so even workers that
    // finished long ago are joined.
    for (std::thread& thread : _answering) thread.join();
}

void StandInAnalytics::logEvent(std::string name, std::vector<AnalyticsParameter> parameters)
{
    // Built before the push below, which moves name and parameters away.
    json::OrderedJson line;
    line["event"] = name;
    line["parameters"] = json::OrderedJson::object();
    for (const AnalyticsParameter& p : parameters)
        std::visit([&](const auto& v) { line["parameters"][p.name] = v; }, p.value);

    // Held through the file write too, so lines from two threads cannot mix and the file keeps the
    // order of _events.
    std::lock_guard lock(_mutex);
    _events.push_back({std::move(name), std::move(parameters)});
    if (_file.empty()) return;
    // With an error code, a folder that cannot be made does not throw; if the file then fails to
    // open, the event is still kept in _events.
    std::error_code ec;
    std::filesystem::create_directories(_file.parent_path(), ec);
    std::ofstream(_file, std::ios::app) << json::writeCompact(line) << '\n';
}

Task<DependencyStatus> StandInAnalytics::checkAndFixDependencies(CancellationToken token)
{
    TaskCompletionSource<DependencyStatus> source;
    {
        // The status is copied under the lock, so a later setDependencyStatus() affects later
        // checks, not this one. The block ends before the co_await because the coroutine may
        // resume on another thread, and a mutex must be unlocked by the thread that locked it.
        std::lock_guard lock(_mutex);
        ++_checks;
        // Answered from another thread, as the real check may be.
        _answering.emplace_back([source, status = _status]() mutable { source.trySetResult(status); });
    }
    co_return co_await source.wait(std::move(token));
}

std::vector<AnalyticsEvent> StandInAnalytics::events() const
{
    std::lock_guard lock(_mutex);
    return _events;
}

std::vector<AnalyticsEvent> StandInAnalytics::events(std::string_view name) const
{
    std::lock_guard lock(_mutex);
    std::vector<AnalyticsEvent> out;
    for (const AnalyticsEvent& e : _events)
        if (e.name == name) out.push_back(e);
    return out;
}

void StandInAnalytics::setDependencyStatus(DependencyStatus status)
{
    std::lock_guard lock(_mutex);
    _status = status;
}

int StandInAnalytics::dependencyChecks() const
{
    std::lock_guard lock(_mutex);
    return _checks;
}

}  // namespace platform
