/*
 * Decides whether a password try may go ahead, from a growing wait per guesser and a per-minute
 * window per source, both under one lock. Admit counts the try before the password is checked, and
 * Succeeded drops the count.
 */
#include "server/PasswordThrottle.hpp"

#include <algorithm>

namespace server {

namespace {

std::string GuesserKey(const std::string& account, const std::string& source)
{
    return account + " " + source;
}

}  // namespace

bool PasswordThrottle::Admit(const std::string& account, const std::string& source, std::int64_t now)
{
    std::lock_guard lock(_mutex);
    const std::string key = GuesserKey(account, source);
    const auto found = _guessers.find(key);
    if (found != _guessers.end() && now - found->second.last >= LongestWait) _guessers.erase(found);
    Guesser& guesser = _guessers[key];
    // A guesser still waiting is refused before the source's window is asked, so that refusal does
    // not touch the window.
    if (now < guesser.nextAllowed || !_perSource.Admit(source, now)) return false;
    ++guesser.tries;
    guesser.last = now;
    if (guesser.tries >= FreeGuesses) {
        // The fifth try sets a wait of 2 seconds, the sixth 4, and the fourteenth 2 << 9 = 1024,
        // cut to 900. The limit of 30 keeps the shift within 64 bits.
        const int doublings = std::min(guesser.tries - FreeGuesses, 30);
        guesser.nextAllowed = now + std::min(LongestWait, FirstWait << doublings);
    }
    if (_guessers.size() >= _sweepAt) SweepLocked(now);
    return true;
}

void PasswordThrottle::Succeeded(const std::string& account, const std::string& source)
{
    std::lock_guard lock(_mutex);
    _guessers.erase(GuesserKey(account, source));
}

void PasswordThrottle::Clear()
{
    std::lock_guard lock(_mutex);
    _guessers.clear();
    _perSource.Clear();
}

void PasswordThrottle::SweepLocked(std::int64_t now)
{
    std::erase_if(_guessers, [&](const auto& entry) { return now - entry.second.last >= LongestWait; });
    // Doubling the threshold spreads the cost of a full sweep over many insertions.
    _sweepAt = std::max<std::size_t>(1024, 2 * _guessers.size());
}

}  // namespace server
