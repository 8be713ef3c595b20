#pragma once
// Crash reporting: lines that go along with a later crash report. The stand-in
// keeps them for tests. Thread-safe.

#include <mutex>
#include <string>
#include <vector>

namespace platform {

class CrashReporter {
public:
    virtual ~CrashReporter() = default;
    virtual void log(std::string text) = 0;
};

class StandInCrashReporter final : public CrashReporter {
public:
    void log(std::string text) override
    {
        std::lock_guard lock(_mutex);
        _lines.push_back(std::move(text));
    }

    std::vector<std::string> lines() const
    {
        std::lock_guard lock(_mutex);
        return _lines;
    }

private:
    mutable std::mutex _mutex;
    std::vector<std::string> _lines;
};

}  // namespace platform
