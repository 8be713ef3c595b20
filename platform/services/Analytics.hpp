#pragma once
// The analytics service: named events with text, integer and float parameters,
// and a check of the service's dependencies at start-up.

#include "platform/task/CancellationToken.hpp"
#include "platform/task/Task.hpp"

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace platform {

struct AnalyticsParameter {
    std::string name;
    std::variant<std::string, std::int64_t, double> value;

    static AnalyticsParameter text(std::string name, std::string value) { return {std::move(name), std::move(value)}; }
    static AnalyticsParameter integer(std::string name, std::int64_t value) { return {std::move(name), value}; }
    static AnalyticsParameter number(std::string name, double value) { return {std::move(name), value}; }
};

struct AnalyticsEvent {
    std::string name;
    std::vector<AnalyticsParameter> parameters;
};

enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdating,
    UnavailableUpdateRequired,
    UnavailableOther,
};

std::string_view toString(DependencyStatus status);

class Analytics {
public:
    // The service's standard event for the start of a level.
    static constexpr const char* kLevelStartEvent = "level_start";

    virtual ~Analytics() = default;

    // Fire and forget; any thread.
    virtual void logEvent(std::string name, std::vector<AnalyticsParameter> parameters = {}) = 0;

    // Checks (and where it can, repairs) what the service needs. The answer may
    // come from another thread; the await resumes on the main thread.
    virtual Task<DependencyStatus> checkAndFixDependencies(CancellationToken token = {}) = 0;
};

}  // namespace platform
