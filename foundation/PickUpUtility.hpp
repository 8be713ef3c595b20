#pragma once
// A pick from a table of weighted entries: an entry of weight w is chosen with
// probability w / the total. The shared generator is the phone's (PhoneRandom).
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <vector>

#include "foundation/RandomGenerator.hpp"

class PickUpUtility {
public:
    template <class T>
    class PickUpDataWithWeight {
    public:
        PickUpDataWithWeight(T targetObj, std::int32_t weight) : _targetObj(std::move(targetObj)), _weight(weight) {}
        const T& targetObj() const { return _targetObj; }
        std::int32_t weight() const { return _weight; }

    private:
        T _targetObj;
        std::int32_t _weight;
    };

    // The entry the draw falls in, walking the table in order; T's default value when
    // no entry is picked (all weights 0, an empty table). A total beyond 32 bits raises
    // std::overflow_error, a negative one the generator's ArgumentOutOfRangeError.
    template <class T>
    static T PickUpWithWeight(const std::vector<PickUpDataWithWeight<T>>& targetWeights,
                              RandomGenerator* extraRandomInstance = nullptr)
    {
        std::int64_t total = 0;
        for (const auto& entry : targetWeights) {
            total += entry.weight();
            if (total > std::numeric_limits<std::int32_t>::max() || total < std::numeric_limits<std::int32_t>::min())
                throw std::overflow_error("PickUpWithWeight: the sum of the weights overflows");
        }
        RandomGenerator& random = extraRandomInstance != nullptr ? *extraRandomInstance : SharedRandom();
        std::int64_t r = random.Next(static_cast<std::int32_t>(total));
        for (const auto& entry : targetWeights) {
            if (r < entry.weight()) return entry.targetObj();
            r -= entry.weight();
        }
        return T{};
    }

    // Replace the phone's shared generator, unseeded or seeded.
    static void GenerateRandomInstance();
    static void GenerateRandomInstance(int seed);

private:
    static RandomGenerator& SharedRandom();
};
