/*
 * Adapts three move sources to the Player interface and wraps each in a factory that makes a new
 * player on each call. The factories capture their arguments by value, so they can outlive the
 * caller's variables; the seed and the book folder come with each call.
 */
#include "Players.hpp"

#include <bit>
#include <stdexcept>

namespace tools::trainer {

EnginePlayer::EnginePlayer(const LevelSetting& setting, const GameContext& context)
    : _module(context.bookDir, context.seed)
{
    setting.applyTo(_module);
}

int EnginePlayer::move(const Position& p)
{
    return _module.search(p.me, p.en, 1000);
}

TablePlayer::TablePlayer(std::shared_ptr<const Control::AIModule::Evaluator> evaluator, TableSearch::Options options,
                         std::uint64_t seed)
    : _search(std::move(evaluator), options, seed)
{}

int TablePlayer::move(const Position& p)
{
    return _search.search(p).square;
}

int RandomPlayer::move(const Position& p)
{
    std::uint64_t moves = p.moves();
    // Without this test countr_zero(0) would return 64, which is no square.
    if (!moves) throw std::invalid_argument("RandomPlayer: no legal move");
    for (int k = _random.nextInt(0, std::popcount(moves)); k > 0; --k) moves &= moves - 1;
    return std::countr_zero(moves);
}

PlayerFactory enginePlayer(LevelSetting setting)
{
    return [setting](const GameContext& c) { return std::make_unique<EnginePlayer>(setting, c); };
}

PlayerFactory tablePlayer(std::shared_ptr<const Control::AIModule::Evaluator> evaluator, TableSearch::Options options)
{
    // The shared pointer is copied, not the evaluator, so the players of one factory are all given
    // the same tables.
    return [evaluator, options](const GameContext& c) {
        return std::make_unique<TablePlayer>(evaluator, options, c.seed);
    };
}

PlayerFactory randomPlayer()
{
    return [](const GameContext& c) { return std::make_unique<RandomPlayer>(c.seed); };
}

}  // namespace tools::trainer
