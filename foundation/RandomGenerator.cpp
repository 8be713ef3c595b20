/*
 * Turns a 64-bit Mersenne Twister into uniform integers and keeps one generator in a slot of each
 * AppContext. Both Next overloads settle bad and empty ranges first, so the virtual Draw only ever
 * gets a range with at least one value. Of creates the generator on first use, while Reset swaps
 * in a new object, so a reference obtained earlier must not be used after a Reset.
 */
#include "foundation/RandomGenerator.hpp"

#include <memory>

#include "foundation/ArgumentErrors.hpp"
#include "platform/runtime/AppContext.hpp"

namespace {

std::uint64_t OsSeed()
{
    std::random_device device;
    // Widened before the shift, because shifting a 32-bit value by 32 is undefined.
    return (std::uint64_t{device()} << 32) ^ device();
}

struct PhoneRandomSlot {
    std::unique_ptr<RandomGenerator> generator;
};

}  // namespace

RandomGenerator::RandomGenerator() : _engine(OsSeed()) {}

RandomGenerator::RandomGenerator(std::uint64_t seed) : _engine(seed) {}

std::int32_t RandomGenerator::Next(std::int32_t maxExclusive)
{
    if (maxExclusive < 0) throw ArgumentOutOfRangeError("maxValue", maxExclusive);
    return Next(0, maxExclusive);
}

std::int32_t RandomGenerator::Next(std::int32_t minInclusive, std::int32_t maxExclusive)
{
    if (minInclusive > maxExclusive) throw ArgumentOutOfRangeError("minValue", minInclusive);
    // Returns without touching the engine, so an empty range does not shift a seeded sequence.
    if (minInclusive == maxExclusive) return minInclusive;
    return Draw(minInclusive, maxExclusive);
}

std::int32_t RandomGenerator::Draw(std::int32_t minInclusive, std::int32_t maxExclusive)
{
    // The distribution includes both ends, hence the minus one: Next(0, 6) draws 0 to 5.
    std::uniform_int_distribution<std::int64_t> distribution(minInclusive, std::int64_t{maxExclusive} - 1);
    return static_cast<std::int32_t>(distribution(_engine));
}

RandomGenerator& PhoneRandom::Of(platform::AppContext& context)
{
    auto& slot = context.slots().get<PhoneRandomSlot>();
    if (!slot.generator) slot.generator = std::make_unique<RandomGenerator>();
    return *slot.generator;
}

RandomGenerator& PhoneRandom::Current()
{
    return Of(platform::AppContext::current());
}

RandomGenerator& PhoneRandom::Reset(platform::AppContext& context)
{
    auto& slot = context.slots().get<PhoneRandomSlot>();
    slot.generator = std::make_unique<RandomGenerator>();
    return *slot.generator;
}

RandomGenerator& PhoneRandom::Reset(platform::AppContext& context, std::uint64_t seed)
{
    auto& slot = context.slots().get<PhoneRandomSlot>();
    slot.generator = std::make_unique<RandomGenerator>(seed);
    return *slot.generator;
}
