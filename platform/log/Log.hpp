#pragma once
// One phone's log: plain lines at three levels. Every line is kept in memory (the
// newest `capacity()` of them) so tests can assert on it, optionally echoed to a
// stream, and handed to listeners. All members are thread-safe: push, ads and
// analytics callbacks log from their own threads. Listeners run on the thread that
// logs, outside the lock, so a listener may log again.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <iosfwd>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class LogLevel { Info, Warning, Error };

std::string_view toString(LogLevel level);

struct LogEntry {
    LogLevel level;
    std::string text;
};

class Log {
public:
    using ListenerId = std::uint64_t;
    using Listener = std::function<void(const LogEntry&)>;

    explicit Log(std::size_t capacity = 10000);
    Log(const Log&) = delete;
    Log& operator=(const Log&) = delete;

    void info(std::string_view text);
    void warning(std::string_view text);
    void error(std::string_view text);
    void write(LogLevel level, std::string_view text);

    // Captured lines, oldest first.
    std::vector<LogEntry> entries() const;
    std::vector<std::string> lines(LogLevel level) const;
    // True when a captured line contains `text`.
    bool contains(std::string_view text) const;
    bool contains(LogLevel level, std::string_view text) const;
    std::size_t count(LogLevel level) const;
    void clear();
    std::size_t capacity() const { return capacity_; }

    // Also writes each line as "<prefix>[level] text" to `out` (nullptr stops it).
    void setEcho(std::ostream* out, std::string prefix = {});

    ListenerId addListener(Listener listener);
    void removeListener(ListenerId id);

private:
    struct ListenerSlot {
        ListenerId id;
        std::shared_ptr<Listener> listener;
    };

    const std::size_t capacity_;
    mutable std::mutex mutex_;
    std::deque<LogEntry> entries_;
    std::ostream* echo_ = nullptr;
    std::string echoPrefix_;
    std::vector<ListenerSlot> listeners_;
    ListenerId nextListenerId_ = 1;
};

}  // namespace platform
