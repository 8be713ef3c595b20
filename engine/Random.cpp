/*
 * Expands one 64-bit seed into four state words and draws from them, with range mapping done in
 * integer arithmetic. Every draw advances the state, so results depend on the order of calls, and
 * an object shared between threads needs outside locking.
 */
#include "Random.hpp"

#include <atomic>
#include <chrono>
#include <stdexcept>

namespace Control::AIModule {

namespace {

std::uint64_t splitmix64(std::uint64_t& x)
{
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

std::uint64_t rotl(std::uint64_t x, int k)
{
    return (x << k) | (x >> (64 - k));
}

}  // namespace

Random::Random(std::optional<std::uint64_t> seed)
{
    std::uint64_t x = seed ? *seed : clockSeed();
    // Four successive splitmix64 outputs are distinct, so the state cannot be all zero, from which
    // the generator would never leave.
    for (auto& s : _s) s = splitmix64(x);
}

std::uint64_t Random::clockSeed()
{
    static std::atomic<std::uint64_t> counter{0};
    std::uint64_t x = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
        static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
    x ^= (counter.fetch_add(1, std::memory_order_relaxed) + 1) * 0xD1B54A32D192ED03ULL;
    return splitmix64(x);
}

std::uint64_t Random::derive(std::uint64_t seed, std::uint64_t label)
{
    std::uint64_t x = seed ^ (label * 0x9E3779B97F4A7C15ULL);
    splitmix64(x);
    return splitmix64(x);
}

std::uint64_t Random::nextU64()
{
    const std::uint64_t result = rotl(_s[1] * 5, 7) * 9;
    const std::uint64_t t = _s[1] << 17;
    // The order matters: later lines use words already updated above.
    _s[2] ^= _s[0];
    _s[3] ^= _s[1];
    _s[1] ^= _s[2];
    _s[0] ^= _s[3];
    _s[2] ^= t;
    _s[3] = rotl(_s[3], 45);
    return result;
}

int Random::nextInt(int lo, int hiExclusive)
{
    if (lo > hiExclusive) throw std::invalid_argument("Random::nextInt: lo above hi");
    // An empty range consumes no draw.
    if (lo == hiExclusive) return lo;
    // Widened first, since the difference of two ints can exceed int.
    const std::uint64_t range = static_cast<std::uint64_t>(static_cast<std::int64_t>(hiExclusive) - lo);
    // Lemire's multiply-and-reject: unbiased, and a division only on the rare slow path.
    unsigned __int128 m = static_cast<unsigned __int128>(nextU64()) * range;
    if (static_cast<std::uint64_t>(m) < range) {
        // This is 2^64 mod range, 16 for a range of 20. Low halves below it are redrawn so that
        // each result has equally many draws.
        const std::uint64_t threshold = (0 - range) % range;
        while (static_cast<std::uint64_t>(m) < threshold) m = static_cast<unsigned __int128>(nextU64()) * range;
    }
    return static_cast<int>(lo + static_cast<std::int64_t>(m >> 64));
}

}  // namespace Control::AIModule
