#include "platform/log/Log.hpp"

#include <memory>
#include <ostream>

namespace platform {

std::string_view toString(LogLevel level)
{
    switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
    }
    return "?";
}

Log::Log(std::size_t capacity) : capacity_(capacity == 0 ? 1 : capacity) {}

void Log::info(std::string_view text)
{
    write(LogLevel::Info, text);
}
void Log::warning(std::string_view text)
{
    write(LogLevel::Warning, text);
}
void Log::error(std::string_view text)
{
    write(LogLevel::Error, text);
}

void Log::write(LogLevel level, std::string_view text)
{
    LogEntry entry{level, std::string(text)};
    std::vector<std::shared_ptr<Listener>> listeners;
    {
        std::lock_guard lock(mutex_);
        if (entries_.size() == capacity_) entries_.pop_front();
        entries_.push_back(entry);
        if (echo_ != nullptr) *echo_ << echoPrefix_ << '[' << toString(level) << "] " << entry.text << '\n';
        listeners.reserve(listeners_.size());
        for (const auto& slot : listeners_) listeners.push_back(slot.listener);
    }
    for (const auto& listener : listeners) (*listener)(entry);
}

std::vector<LogEntry> Log::entries() const
{
    std::lock_guard lock(mutex_);
    return {entries_.begin(), entries_.end()};
}

std::vector<std::string> Log::lines(LogLevel level) const
{
    std::lock_guard lock(mutex_);
    std::vector<std::string> out;
    for (const auto& e : entries_)
        if (e.level == level) out.push_back(e.text);
    return out;
}

bool Log::contains(std::string_view text) const
{
    std::lock_guard lock(mutex_);
    for (const auto& e : entries_)
        if (e.text.find(text) != std::string::npos) return true;
    return false;
}

bool Log::contains(LogLevel level, std::string_view text) const
{
    std::lock_guard lock(mutex_);
    for (const auto& e : entries_)
        if (e.level == level && e.text.find(text) != std::string::npos) return true;
    return false;
}

std::size_t Log::count(LogLevel level) const
{
    std::lock_guard lock(mutex_);
    std::size_t n = 0;
    for (const auto& e : entries_)
        if (e.level == level) ++n;
    return n;
}

void Log::clear()
{
    std::lock_guard lock(mutex_);
    entries_.clear();
}

void Log::setEcho(std::ostream* out, std::string prefix)
{
    std::lock_guard lock(mutex_);
    echo_ = out;
    echoPrefix_ = std::move(prefix);
}

Log::ListenerId Log::addListener(Listener listener)
{
    std::lock_guard lock(mutex_);
    const ListenerId id = nextListenerId_++;
    listeners_.push_back({id, std::make_shared<Listener>(std::move(listener))});
    return id;
}

void Log::removeListener(ListenerId id)
{
    std::lock_guard lock(mutex_);
    std::erase_if(listeners_, [id](const ListenerSlot& s) { return s.id == id; });
}

}  // namespace platform
