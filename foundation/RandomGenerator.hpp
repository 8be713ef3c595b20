#pragma once
// A seedable generator of uniform integers, and the phone's own one. Every random draw
// of the game comes from the phone's generator (or one a caller hands in), never from
// a process-wide one, so a test can seed each phone and replay its draws. A phone's
// generator is made on first use, seeded from the OS; Reset replaces it.
#include <cstdint>
#include <random>

namespace platform {
class AppContext;
}

class RandomGenerator {
public:
    // Seeded from the OS.
    RandomGenerator();
    explicit RandomGenerator(std::uint64_t seed);
    virtual ~RandomGenerator() = default;
    RandomGenerator(const RandomGenerator&) = delete;
    RandomGenerator& operator=(const RandomGenerator&) = delete;

    // Uniform in [0, maxExclusive); 0 for 0 (nothing drawn); ArgumentOutOfRangeError
    // ("maxValue") below 0.
    std::int32_t Next(std::int32_t maxExclusive);
    // Uniform in [minInclusive, maxExclusive); minInclusive when they are equal;
    // ArgumentOutOfRangeError ("minValue") when minInclusive is the larger.
    std::int32_t Next(std::int32_t minInclusive, std::int32_t maxExclusive);

protected:
    // One draw from [minInclusive, maxExclusive), minInclusive < maxExclusive.
    virtual std::int32_t Draw(std::int32_t minInclusive, std::int32_t maxExclusive);

private:
    std::mt19937_64 _engine;
};

class PhoneRandom {
public:
    static RandomGenerator& Of(platform::AppContext& context);
    static RandomGenerator& Current();
    // Replaces the phone's generator with one seeded from the OS, or with `seed`.
    static RandomGenerator& Reset(platform::AppContext& context);
    static RandomGenerator& Reset(platform::AppContext& context, std::uint64_t seed);
};
