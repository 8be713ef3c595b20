/*
 * Folds the weight tables into per-row sums once, at construction, so that an evaluation needs
 * sixteen lookups and a mobility term. The built-in instance is created on first use and shared.
 */
#include "Evaluator.hpp"

namespace Control::AIModule {

Evaluator::Evaluator(const WeightTables& tables) : _rows(new std::uint32_t[64 * 8 * 256])
{
    for (int s = 0; s < 64; ++s) {
        const auto disc = static_cast<std::uint32_t>(tables.eval_board[s][38]);
        _mobility[s] = static_cast<std::uint32_t>(tables.eval_board[s][39]);
        for (int r = 0; r < 8; ++r) {
            for (int v = 0; v < 256; ++v) {
                std::uint32_t sum = 0;
                for (int bit = 0; bit < 8; ++bit)
                    if (v & (1 << bit))
                        sum += static_cast<std::uint32_t>(tables.board_linear_regression[s][8 * r + bit]) + disc;
                // For v = 5 this holds the weights of squares 8r and 8r + 2 plus twice disc.
                _rows[(static_cast<std::size_t>(s) * 8 + r) * 256 + v] = sum;
            }
        }
    }
}

std::shared_ptr<const Evaluator> Evaluator::builtin()
{
    static const std::shared_ptr<const Evaluator> evaluator = std::make_shared<Evaluator>(WeightTables::builtin());
    return evaluator;
}

}  // namespace Control::AIModule
