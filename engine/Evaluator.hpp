#pragma once
// The linear evaluation in a fast form. Per stage and per board row, a table of
// 256 sums of (square weight + disc-difference weight) replaces the walk over
// 64 squares. All sums wrap modulo 2^32 (the evaluation is 32-bit arithmetic),
// and wrapping addition is associative, so the folded form gives the same value
// for every table, however large its entries.

#include "WeightTables.hpp"

#include <bit>
#include <cstdint>
#include <memory>
#include <stdexcept>

namespace Control::AIModule {

class Evaluator {
public:
    explicit Evaluator(const WeightTables& tables);

    static std::shared_ptr<const Evaluator> builtin();

    std::int32_t evaluate(int stage, std::uint64_t black, std::uint64_t white, std::uint64_t blackCanset,
                          std::uint64_t whiteCanset) const
    {
        if (static_cast<unsigned>(stage) >= 64U) throw std::out_of_range("evaluation stage out of range");
        const std::uint32_t* rows = &_rows[static_cast<std::size_t>(stage) * 8 * 256];
        std::uint32_t sum = 0;
        for (int r = 0; r < 8; ++r) {
            sum += rows[r * 256 + ((black >> (8 * r)) & 0xFF)];
            sum -= rows[r * 256 + ((white >> (8 * r)) & 0xFF)];
        }
        const auto mobility = static_cast<std::uint32_t>(std::popcount(blackCanset) - std::popcount(whiteCanset));
        sum += _mobility[stage] * mobility;
        return static_cast<std::int32_t>(sum);
    }

private:
    std::unique_ptr<std::uint32_t[]> _rows;  // [stage][row][byte]
    std::uint32_t _mobility[64];
};

}  // namespace Control::AIModule
