#pragma once
// Analytics that records every event for tests and, when given a file, appends
// each as one JSON line ({"event":..., "parameters":{...}} in the order given).
// The dependency check answers from a worker thread with a status a test sets.

#include "platform/services/Analytics.hpp"

#include <filesystem>
#include <mutex>
#include <optional>
#include <thread>

namespace platform {

class StandInAnalytics final : public Analytics {
public:
    static constexpr const char* kFileName = "analytics.jsonl";

    // No file when eventFile is empty.
    explicit StandInAnalytics(std::filesystem::path eventFile = {});
    ~StandInAnalytics() override;

    void logEvent(std::string name, std::vector<AnalyticsParameter> parameters = {}) override;
    Task<DependencyStatus> checkAndFixDependencies(CancellationToken token = {}) override;

    // --- for tests ---
    std::vector<AnalyticsEvent> events() const;
    // The events of one name, in order.
    std::vector<AnalyticsEvent> events(std::string_view name) const;
    void setDependencyStatus(DependencyStatus status);
    int dependencyChecks() const;

private:
    const std::filesystem::path _file;
    mutable std::mutex _mutex;
    std::vector<AnalyticsEvent> _events;
    DependencyStatus _status = DependencyStatus::Available;
    int _checks = 0;
    std::vector<std::thread> _answering;  // joined on destruction
};

}  // namespace platform
