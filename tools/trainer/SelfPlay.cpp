/*
 * Plays one game and returns its positions labelled with the result. Every choice, down to the
 * seeds of the two searches, comes from one generator, so the order of the draws is part of what a
 * seed means. All moves go through one step that records the sample, tracks who is to move and
 * handles passes. Margins are filled in after the last move, when the result is known.
 */
#include "SelfPlay.hpp"

#include "TableSearch.hpp"

#include "engine/Random.hpp"

#include <bit>
#include <stdexcept>

namespace tools::trainer {

namespace {

using Control::AIModule::Random;

// Drops the k lowest set bits, k in 0..count-1, and takes the lowest one left: for squares 19, 26,
// 37 and k = 1 it returns 26. moves must not be empty.
int randomMove(std::uint64_t moves, Random& rng)
{
    for (int k = rng.nextInt(0, std::popcount(moves)); k > 0; --k) moves &= moves - 1;
    return std::countr_zero(moves);
}

}  // namespace

SelfPlay::SelfPlay(std::shared_ptr<const Control::AIModule::Evaluator> evaluator, const BookLines& book,
                   SelfPlayOptions options)
    : _evaluator(std::move(evaluator)), _book(book), _options(options)
{
    if (_options.depthMin < 1 || _options.depthMax < _options.depthMin || _options.solveEmptiesMin < 0 ||
        _options.solveEmptiesMax < _options.solveEmptiesMin || _options.randomPliesMin < 0 ||
        _options.randomPliesMax < _options.randomPliesMin || _options.randomDiscsMax < _options.randomDiscsMin)
        throw std::invalid_argument("SelfPlay: inconsistent options");
}

std::vector<Sample> SelfPlay::play(std::uint64_t seed, EndgameSolver& solver) const
{
    Random rng(seed);
    std::vector<Sample> samples;
    std::vector<bool> moverIsFirst;  // the mover of each sample, as first or second player of the game
    bool firstToMove = true;
    Position p = Position::start();

    auto advance = [&](int sq) {
        p = p.play(sq);
        firstToMove = !firstToMove;
        if (!p.finished()) {
            // After the move the mover's discs are in p.en. The sample is taken before a pass
            // swaps the sides, so its mover is still the side that moved.
            samples.push_back({p.en, p.me, 0});
            moverIsFirst.push_back(!firstToMove);
        }
        if (!p.moves() && !p.finished()) {
            p = p.passed();
            firstToMove = !firstToMove;
        }
    };

    // With strong labels, the samples start at the position after the last random move.
    std::size_t firstLabelled = 0;
    auto advanceRandom = [&] {
        // Read before the move, so it is the index of the sample this move adds.
        firstLabelled = samples.size();
        advance(randomMove(p.moves(), rng));
    };

    // The opening.
    if (!_book.lines().empty() && rng.nextInt(0, 100) < _options.bookPercent) {
        const auto& line =
            _book.lines()[static_cast<std::size_t>(rng.nextInt(0, static_cast<int>(_book.lines().size())))];
        const int plies = rng.nextInt(1, static_cast<int>(line.size()) + 1);
        for (int i = 0; i < plies && !p.finished(); ++i) advance(line[static_cast<std::size_t>(i)]);
    } else {
        const int plies = rng.nextInt(_options.randomPliesMin, _options.randomPliesMax + 1);
        for (int i = 0; i < plies && !p.finished(); ++i) advanceRandom();
    }

    // The middle game at low depth, then perfect play.
    TableSearch::Options first{rng.nextInt(_options.depthMin, _options.depthMax + 1), 59, _options.noisePercent};
    // Turn 59 is a full board, so leaves are randomised all game long.
    TableSearch::Options second{rng.nextInt(_options.depthMin, _options.depthMax + 1), 59, _options.noisePercent};
    TableSearch searchFirst(_evaluator, first, rng.nextU64());
    TableSearch searchSecond(_evaluator, second, rng.nextU64());
    const int solveAt = rng.nextInt(_options.solveEmptiesMin, _options.solveEmptiesMax + 1);
    const int randomUntil =
        _options.strongLabels ? rng.nextInt(_options.randomDiscsMin, _options.randomDiscsMax + 1) : 64;
    solver.newGame();
    while (!p.finished()) {
        if (p.emptyCount() <= solveAt) advance(solver.best(p).square);
        else if (p.discs() < randomUntil && rng.nextInt(0, 100) < _options.randomMovePercent) advanceRandom();
        else advance((firstToMove ? searchFirst : searchSecond).search(p).square);
    }

    // Turned to the first player's view: a first player who wins by 10 gets +10 on its samples,
    // the other side -10.
    const int finalFirst = firstToMove ? p.margin() : -p.margin();
    for (std::size_t i = 0; i < samples.size(); ++i) samples[i].margin = moverIsFirst[i] ? finalFirst : -finalFirst;
    // Trimmed last, because moverIsFirst is indexed like the untrimmed samples.
    if (_options.strongLabels)
        samples.erase(samples.begin(), samples.begin() + static_cast<std::ptrdiff_t>(firstLabelled));
    return samples;
}

}  // namespace tools::trainer
