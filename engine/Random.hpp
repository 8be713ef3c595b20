#pragma once
// The engine's one random generator (xoshiro256**, seeded through splitmix64).
// Our own mapping to ranges, so a seed gives the same draws with any standard
// library. Without a seed it mixes the clock with a process-wide counter, so
// two generators made in the same clock tick still differ.

#include <cstdint>
#include <optional>

namespace Control::AIModule {

class Random {
public:
    explicit Random(std::optional<std::uint64_t> seed = std::nullopt);

    std::uint64_t nextU64();
    // Uniform in lo .. hiExclusive - 1; lo itself when the two are equal.
    int nextInt(int lo, int hiExclusive);

    // A seed for a dependent generator, derived from a master seed and a label.
    static std::uint64_t derive(std::uint64_t seed, std::uint64_t label);
    static std::uint64_t clockSeed();

private:
    std::uint64_t _s[4];
};

}  // namespace Control::AIModule
