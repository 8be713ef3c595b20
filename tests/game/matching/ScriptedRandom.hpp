#pragma once
// A generator that hands out a fixed list of draws, one per call, whatever the
// range: for tests of what a given draw leads to.

#include "foundation/RandomGenerator.hpp"

#include <cstdint>
#include <vector>

namespace matchingtest {

class ScriptedRandom final : public RandomGenerator {
public:
    explicit ScriptedRandom(std::vector<std::int32_t> draws) : RandomGenerator(0), _draws(std::move(draws)) {}

protected:
    std::int32_t Draw(std::int32_t, std::int32_t) override { return _draws.at(_next++); }

private:
    std::vector<std::int32_t> _draws;
    std::size_t _next = 0;
};

}  // namespace matchingtest
