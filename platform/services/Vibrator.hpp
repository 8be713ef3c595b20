#pragma once
// The phone's vibrator. The stand-in logs and records each request.

#include <cstdint>
#include <vector>

namespace platform {

class Log;

class Vibrator {
public:
    virtual ~Vibrator() = default;
    virtual void vibrate(std::int64_t milliseconds) = 0;
};

class StandInVibrator final : public Vibrator {
public:
    explicit StandInVibrator(Log& log) : _log(&log) {}

    void vibrate(std::int64_t milliseconds) override;
    const std::vector<std::int64_t>& requests() const { return _requests; }

private:
    Log* _log;
    std::vector<std::int64_t> _requests;
};

}  // namespace platform
