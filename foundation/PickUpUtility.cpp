/*
 * Forwards to the current phone's random generator, so replacing it affects every user of that
 * generator.
 */
#include "foundation/PickUpUtility.hpp"

#include "platform/runtime/AppContext.hpp"

void PickUpUtility::GenerateRandomInstance()
{
    PhoneRandom::Reset(platform::AppContext::current());
}

void PickUpUtility::GenerateRandomInstance(int seed)
{
    // Widened with its sign: 5 stays 5, and -1 becomes 2^64 - 1.
    PhoneRandom::Reset(platform::AppContext::current(), static_cast<std::uint64_t>(static_cast<std::int64_t>(seed)));
}

RandomGenerator& PickUpUtility::SharedRandom()
{
    return PhoneRandom::Current();
}
