#pragma once
// Rounds of self-play and fitting. Each round plays its games with the table
// of the round before (the first with the starting table), fits a new table
// on nine games in ten (optionally pooled with earlier rounds' games) and
// measures it on the tenth. Games are seeded by the
// master seed, the round and their number, and the moments are summed in
// integers, so the result depends on the seed and the number of games, never
// on the number of threads.

#include "BookLines.hpp"
#include "SelfPlay.hpp"
#include "StageFit.hpp"

#include "engine/WeightTables.hpp"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace tools::trainer {

struct TrainerOptions {
    std::uint64_t seed = 1;
    int games = 1000;  // per round
    int threads = 1;
    SelfPlayOptions play;
    FitOptions fit;
};

// Root mean square errors in discs on the held-out games. A stage that keeps a share of its fit
// scores in smaller units than a disc, so the fit's own error (its scores divided by that share)
// is given beside the table's.
struct StageError {
    std::int64_t heldOut = 0;  // held-out positions
    double table = 0;  // the round's table
    double fit = 0;  // its fit
    double previous = 0;  // the table that played the round
};

struct RoundResult {
    Control::AIModule::WeightTables table;  // the round's result
    std::vector<StageReport> reports;
    std::vector<StageError> errors;  // per stage
    std::int64_t positions = 0;
    double seconds = 0;
};

class Trainer {
public:
    Trainer(TrainerOptions options, BookLines book);

    // progress(done, total) is called now and then from the calling thread. With a pool, the
    // round's moments are added to it and the fit uses all of them (this round's and earlier ones).
    RoundResult round(int number, const Control::AIModule::WeightTables& playing,
                      std::vector<StageMoments>* pool = nullptr,
                      const std::function<void(int, int)>& progress = {}) const;

    static bool heldOut(int game) { return game % 10 == 9; }

private:
    TrainerOptions _options;
    BookLines _book;
};

}  // namespace tools::trainer
