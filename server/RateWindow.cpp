/*
 * Keeps the recent event times of a key in a deque, oldest first, and decides by counting them.
 * The public methods take the mutex once and leave the work to the Locked helpers, which expect it
 * to be held.
 */
#include "server/RateWindow.hpp"

#include <algorithm>

namespace server {

RateWindow::RateWindow(std::size_t limit, std::int64_t windowSeconds) : _limit(limit), _window(windowSeconds) {}

bool RateWindow::Allows(const std::string& key, std::int64_t now)
{
    std::lock_guard lock(_mutex);
    return AllowsLocked(key, now);
}

void RateWindow::Record(const std::string& key, std::int64_t now)
{
    std::lock_guard lock(_mutex);
    RecordLocked(key, now);
}

bool RateWindow::Admit(const std::string& key, std::int64_t now)
{
    // One lock spans the check and the record, so two threads cannot both take the last free
    // place.
    std::lock_guard lock(_mutex);
    if (!AllowsLocked(key, now)) return false;
    RecordLocked(key, now);
    return true;
}

bool RateWindow::AllowsLocked(const std::string& key, std::int64_t now)
{
    const auto found = _events.find(key);
    if (found == _events.end()) return _limit > 0;
    std::deque<std::int64_t>& times = found->second;
    while (!times.empty() && times.front() <= now - _window) times.pop_front();
    return times.size() < _limit;
}

void RateWindow::RecordLocked(const std::string& key, std::int64_t now)
{
    std::deque<std::int64_t>& times = _events[key];
    times.push_back(now);
    while (times.size() > _limit) times.pop_front();
    if (_events.size() >= _sweepAt) SweepLocked(now);
}

void RateWindow::Clear()
{
    std::lock_guard lock(_mutex);
    _events.clear();
}

void RateWindow::SweepLocked(std::int64_t now)
{
    std::erase_if(_events,
                  [&](const auto& entry) { return entry.second.empty() || entry.second.back() <= now - _window; });
    // Waiting for the table to double spreads the cost of full scans: 3000 surviving keys put the
    // next sweep at 6000.
    _sweepAt = std::max<std::size_t>(1024, 2 * _events.size());
}

}  // namespace server
