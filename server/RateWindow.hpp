#pragma once

// Events per key over a sliding window of seconds, for throttles: failed password attempts,
// results posted by one pair of accounts. Thread-safe. Memory stays bounded: a key keeps at
// most `limit` times, and keys with nothing recent are swept out as the table grows.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <unordered_map>

namespace server {

class RateWindow {
public:
    RateWindow(std::size_t limit, std::int64_t windowSeconds);

    // True when fewer than `limit` events of the key fall in the window that ends at now.
    bool Allows(const std::string& key, std::int64_t now);
    void Record(const std::string& key, std::int64_t now);
    // Allows and, when it does, Record, in one step.
    bool Admit(const std::string& key, std::int64_t now);
    void Clear();

    std::size_t Limit() const { return _limit; }
    std::int64_t WindowSeconds() const { return _window; }

private:
    bool AllowsLocked(const std::string& key, std::int64_t now);
    void RecordLocked(const std::string& key, std::int64_t now);
    void SweepLocked(std::int64_t now);

    const std::size_t _limit;
    const std::int64_t _window;
    std::mutex _mutex;
    std::unordered_map<std::string, std::deque<std::int64_t>> _events;
    std::size_t _sweepAt = 1024;
};

}  // namespace server
