#pragma once

// Password checks of "users/recovery_token", throttled per guesser rather than per account, so
// that nobody else's wrong guesses keep an owner from the right password:
//  - one source at one account has FreeGuesses tries; after that it waits before each further
//    try, FirstWait seconds and twice as long each time, up to LongestWait; a right password
//    forgets its count, and so do LongestWait seconds without a try;
//  - one source over all accounts has PerSourcePerMinute tries a minute;
//  - there is no cap over all sources.
// A try counts when it is admitted, before its password is checked, so guesses sent at once
// are held to the same figures as guesses sent one after another. Thread-safe.

#include "server/RateWindow.hpp"

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>
#include <unordered_map>

namespace server {

class PasswordThrottle {
public:
    static constexpr int FreeGuesses = 5;
    static constexpr std::int64_t FirstWait = 2;
    static constexpr std::int64_t LongestWait = 15 * 60;
    static constexpr std::size_t PerSourcePerMinute = 30;

    // True: the try is counted and its password may be checked now.
    bool Admit(const std::string& account, const std::string& source, std::int64_t now);
    // The password was right: that guesser starts afresh.
    void Succeeded(const std::string& account, const std::string& source);
    void Clear();

private:
    struct Guesser {
        int tries = 0;
        std::int64_t last = 0;
        std::int64_t nextAllowed = 0;
    };

    void SweepLocked(std::int64_t now);

    std::mutex _mutex;
    std::unordered_map<std::string, Guesser> _guessers;  // "account source"
    std::size_t _sweepAt = 1024;
    RateWindow _perSource{PerSourcePerMinute, 60};
};

}  // namespace server
