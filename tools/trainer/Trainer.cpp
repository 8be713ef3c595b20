/*
 * Runs one round of training: threads play games with the current table, the samples are summed
 * per stage, and a new table is fitted from the sums. Some games are kept out of the sums and used
 * afterwards to measure the new and the playing table. Workers share just the game counters and
 * the first failure; their results are combined after all threads have ended.
 */
#include "Trainer.hpp"

#include "engine/Evaluator.hpp"
#include "engine/Random.hpp"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <exception>
#include <mutex>
#include <thread>

namespace tools::trainer {

Trainer::Trainer(TrainerOptions options, BookLines book) : _options(options), _book(std::move(book))
{
    if (_options.games < 10 || _options.threads < 1) throw std::invalid_argument("Trainer: too few games or threads");
}

RoundResult Trainer::round(int number, const Control::AIModule::WeightTables& playing, std::vector<StageMoments>* pool,
                           const std::function<void(int, int)>& progress) const
{
    const auto start = std::chrono::steady_clock::now();
    const auto evaluator = std::make_shared<const Control::AIModule::Evaluator>(playing);
    const SelfPlay selfPlay(evaluator, _book, _options.play);

    // Each thread writes to its own Worker, so adding samples needs no lock.
    struct Worker {
        std::vector<StageMoments> moments = std::vector<StageMoments>(STAGES);
        std::vector<std::pair<int, std::vector<Sample>>> heldOut;
        std::int64_t positions = 0;
    };
    std::vector<Worker> workers(static_cast<std::size_t>(_options.threads));
    std::atomic<int> next{0}, done{0};
    std::exception_ptr failure;
    std::mutex failureMutex;
    auto work = [&](Worker& w) {
        try {
            EndgameSolver solver;
            for (int g; (g = next.fetch_add(1)) < _options.games;) {
                // Round in the high 32 bits, game in the low ones: round 2, game 5 gives 2 * 2^32
                // + 5. The seed does not depend on which thread takes the game.
                const std::uint64_t seed = Control::AIModule::Random::derive(
                    _options.seed, (static_cast<std::uint64_t>(number) << 32) | static_cast<std::uint32_t>(g));
                std::vector<Sample> samples = selfPlay.play(seed, solver);
                // Counted here because a held-out game's samples are moved away next.
                w.positions += static_cast<std::int64_t>(samples.size());
                if (heldOut(g)) {
                    w.heldOut.emplace_back(g, std::move(samples));
                } else {
                    for (const Sample& s : samples) w.moments[static_cast<std::size_t>(s.stage())].add(s);
                }
                done.fetch_add(1);
            }
        } catch (...) {
            std::lock_guard lock(failureMutex);
            if (!failure) failure = std::current_exception();
            // Uses up the game numbers, so the other workers stop after their current game.
            next.store(_options.games);
        }
    };
    std::vector<std::thread> threads;
    // workers has its full size already, so the references stay valid.
    for (auto& w : workers) threads.emplace_back(work, std::ref(w));
    if (progress) {
        while (done.load() < _options.games && !failure) {
            std::this_thread::sleep_for(std::chrono::milliseconds(500));
            progress(done.load(), _options.games);
        }
    }
    for (auto& t : threads) t.join();
    if (failure) std::rethrow_exception(failure);

    RoundResult result;
    std::vector<StageMoments> moments(STAGES);
    std::vector<std::pair<int, std::vector<Sample>>> heldOutGames;
    for (auto& w : workers) {
        for (int s = 0; s < STAGES; ++s)
            moments[static_cast<std::size_t>(s)].merge(w.moments[static_cast<std::size_t>(s)]);
        for (auto& h : w.heldOut) heldOutGames.push_back(std::move(h));
        result.positions += w.positions;
    }
    // Threads finish games in varying order; sorting by game number fixes the order in which the
    // floating-point errors are added up.
    std::sort(heldOutGames.begin(), heldOutGames.end(), [](const auto& a, const auto& b) { return a.first < b.first; });

    if (pool) {
        // A pool of the wrong size, such as an empty one, is started afresh; otherwise this round
        // adds to what earlier calls left in it.
        if (pool->size() != STAGES) pool->assign(STAGES, StageMoments{});
        for (int s = 0; s < STAGES; ++s)
            (*pool)[static_cast<std::size_t>(s)].merge(moments[static_cast<std::size_t>(s)]);
    }
    const auto& fitted = pool ? *pool : moments;
    result.table = fitTables(fitted, _options.fit, &result.reports);

    result.errors.assign(STAGES, StageError{});
    for (const auto& [game, samples] : heldOutGames) {
        for (const Sample& s : samples) {
            auto& e = result.errors[static_cast<std::size_t>(s.stage())];
            const auto sq = [&s](double v) { return (v - s.margin) * (v - s.margin); };
            const auto st = static_cast<std::size_t>(s.stage());
            const double table = predictDiscs(result.table, s);
            ++e.heldOut;
            e.table += sq(table);
            // Dividing by the scale undoes the shrinking: a prediction of 3 discs at scale 0.5
            // counts as 6, about what the unscaled fit would say.
            e.fit += sq(table / result.reports[st].scale);
            e.previous += sq(predictDiscs(playing, s));
        }
    }
    // Turns the sums of squares into root mean squares: errors of 3 and 4 discs give sqrt(25 / 2),
    // about 3.5. Stages without held-out samples keep 0.
    for (auto& e : result.errors) {
        if (e.heldOut == 0) continue;
        const auto n = static_cast<double>(e.heldOut);
        for (double* v : {&e.table, &e.fit, &e.previous}) *v = std::sqrt(*v / n);
    }
    result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return result;
}

}  // namespace tools::trainer
