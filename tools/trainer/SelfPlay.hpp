#pragma once
// One self-play game for training: an opening of random moves or the start of
// a book line, then the table's search with a little noise (its leaves
// randomised, some moves random), and from a drawn number of empty squares
// perfect play by the exact solver. Every position after a move in which the
// game goes on becomes a sample labelled with the final margin, which is exact
// from the solved positions on. A game depends only on its seed.

#include "BookLines.hpp"
#include "EndgameSolver.hpp"
#include "Sample.hpp"

#include "engine/Evaluator.hpp"

#include <cstdint>
#include <memory>
#include <vector>

namespace tools::trainer {

struct SelfPlayOptions {
    int depthMin = 2, depthMax = 4;  // engine depths, drawn per side and game
    int noisePercent = 5;  // leaf randomisation of the search
    int solveEmptiesMin = 14, solveEmptiesMax = 16;
    int randomPliesMin = 4, randomPliesMax = 10;
    int bookPercent = 50;  // games opening with a book line
    // Middle-game moves played at random instead: the table then also learns positions after
    // blunders, which a search at low depth meets against weak opponents.
    int randomMovePercent = 15;
    // Strong labels: random moves (of the opening and the middle game) stop at a disc count drawn per game
    // from randomDiscsMin..randomDiscsMax, and only the positions from the last random move on are samples,
    // each labelled by the searches' play from it. The table still sees positions after blunders, but no
    // label carries a blunder made later.
    bool strongLabels = false;
    int randomDiscsMin = 13, randomDiscsMax = 34;
};

class SelfPlay {
public:
    SelfPlay(std::shared_ptr<const Control::AIModule::Evaluator> evaluator, const BookLines& book,
             SelfPlayOptions options);

    // The samples of one game, in the order played.
    std::vector<Sample> play(std::uint64_t seed, EndgameSolver& solver) const;

private:
    std::shared_ptr<const Control::AIModule::Evaluator> _evaluator;
    const BookLines& _book;
    SelfPlayOptions _options;
};

}  // namespace tools::trainer
