/*
 * Generates random openings, plays each one with both players going first in turn, and works out
 * the score statistics. playMatch() makes the openings, then workers draw game numbers from an
 * atomic counter, build two new players from seeds tied to that number, and store each outcome in
 * its own slot. The totals are summed after all threads have joined. The first exception in a
 * worker stops the handing out of games and is thrown again to the caller.
 */
#include "Match.hpp"

#include "BookCopy.hpp"

#include "engine/Random.hpp"

#include <algorithm>
#include <atomic>
#include <bit>
#include <chrono>
#include <cmath>
#include <exception>
#include <memory>
#include <mutex>
#include <thread>

namespace tools::trainer {

namespace {

using Control::AIModule::Random;

// Labels that keep the seeds of openings and of games apart.
constexpr std::uint64_t OPENINGS = 0x6F70656E, GAMES = 0x67616D65;

struct GameOutcome {
    int margin = 0;  // for the first player
    MoveTimes first, second;
};

GameOutcome playGame(Player& a, Player& b, Position p, bool aToMove)
{
    GameOutcome out;
    for (;;) {
        if (!p.moves()) {
            if (p.finished()) break;
            p = p.passed();
            aToMove = !aToMove;
            continue;
        }
        const auto t0 = std::chrono::steady_clock::now();
        const int sq = (aToMove ? a : b).move(p);
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        (aToMove ? out.first : out.second).add(ms);
        if (sq < 0 || sq > 63 || !((p.moves() >> sq) & 1)) throw std::logic_error("a player answered an illegal move");
        p = p.play(sq);
        aToMove = !aToMove;
    }
    // The margin is the side to move's, so it is negated when b is to move.
    out.margin = aToMove ? p.margin() : -p.margin();
    return out;
}

}  // namespace

void MoveTimes::add(double ms)
{
    ++moves;
    totalMs += ms;
    maxMs = std::max(maxMs, ms);
    if (ms > 1000) ++overOneSecond;
}

void MoveTimes::merge(const MoveTimes& o)
{
    moves += o.moves;
    totalMs += o.totalMs;
    maxMs = std::max(maxMs, o.maxMs);
    overOneSecond += o.overOneSecond;
}

double MatchResult::elo() const
{
    if (!games()) return 0;
    // Keeps the logarithm finite: 10 wins in 10 games count as 0.95, about 511.5 Elo.
    const double s = std::clamp(score(), 0.5 / games(), 1 - 0.5 / games());
    return -400 * std::log10(1 / s - 1);
}

double MatchResult::margin95() const
{
    if (!games()) return 0;
    const double n = games(), s = score();
    // Mean squared distance of the game points (1, 0.5, 0) from the score. With 60 wins, 20 draws
    // and 20 losses, s is 0.7, var 0.16 and the half-width 1.96 * 0.04 = 0.078.
    const double var = (wins * (1 - s) * (1 - s) + draws * (0.5 - s) * (0.5 - s) + losses * s * s) / n;
    return 1.96 * std::sqrt(var / n);
}

std::vector<std::vector<int>> randomOpeningLines(int count, int plies, std::uint64_t seed)
{
    std::vector<std::vector<int>> lines;
    // i also advances when a line is dropped, so the next try gets another seed.
    for (std::uint64_t i = 0; static_cast<int>(lines.size()) < count; ++i) {
        Random rng(Random::derive(seed ^ OPENINGS, i));
        Position p = Position::start();
        std::vector<int> line;
        for (int k = 0; k < plies && !p.finished(); ++k) {
            // A pass is recorded but uses up no ply, so a line can hold more than plies entries.
            if (!p.moves()) {
                p = p.passed();
                line.push_back(-1);
            }
            std::uint64_t moves = p.moves();
            // Drops the r lowest moves: from the start, with moves 19, 26, 37 and 44, r = 2 leaves
            // 37. r has to stay below the number of moves, or countr_zero would give 64.
            for (int r = rng.nextInt(0, std::popcount(moves)); r > 0; --r) moves &= moves - 1;
            line.push_back(std::countr_zero(moves));
            p = p.play(line.back());
        }
        if (!p.finished()) lines.push_back(std::move(line));
    }
    return lines;
}

// Legality is not checked here, so the line has to be a valid one.
Position positionAfter(const std::vector<int>& line)
{
    Position p = Position::start();
    for (const int sq : line) p = sq < 0 ? p.passed() : p.play(sq);
    return p;
}

std::vector<Position> randomOpenings(int count, int plies, std::uint64_t seed)
{
    std::vector<Position> openings;
    for (const auto& line : randomOpeningLines(count, plies, seed)) openings.push_back(positionAfter(line));
    return openings;
}

MatchResult playMatch(const PlayerFactory& first, const PlayerFactory& second, const MatchOptions& options)
{
    const auto openings = randomOpenings(options.openings, options.openingPlies, options.seed);
    std::vector<GameOutcome> outcomes(2 * openings.size());
    std::atomic<std::size_t> next{0};
    std::exception_ptr failure;
    std::mutex failureMutex;
    auto work = [&] {
        try {
            std::unique_ptr<BookCopy> book;
            if (!options.bookDir.empty()) book = std::make_unique<BookCopy>(options.bookDir);
            const std::string dir = book ? book->path() : std::string();
            for (std::size_t g; (g = next.fetch_add(1)) < outcomes.size();) {
                const std::uint64_t seed = Random::derive(options.seed ^ GAMES, g);
                // Separate seeds keep the two players of a game from sharing one random sequence.
                const auto a = first({Random::derive(seed, 1), dir});
                const auto b = second({Random::derive(seed, 2), dir});
                // Even games: the first player moves first from the opening; odd games: the second does.
                const Position& p = openings[g / 2];
                // No lock is needed, as each game number is handed out once.
                outcomes[g] = playGame(*a, *b, p, g % 2 == 0);
            }
        } catch (...) {
            std::lock_guard lock(failureMutex);
            if (!failure) failure = std::current_exception();
            // Later draws get a number past the end; games under way still finish.
            next.store(outcomes.size());
        }
    };
    std::vector<std::thread> threads;
    for (int t = 0; t < std::max(1, options.threads); ++t) threads.emplace_back(work);
    for (auto& t : threads) t.join();
    if (failure) std::rethrow_exception(failure);

    MatchResult r;
    for (const auto& o : outcomes) {
        if (o.margin > 0) ++r.wins;
        else if (o.margin < 0) ++r.losses;
        else ++r.draws;
        r.discs += o.margin;
        r.timesFirst.merge(o.first);
        r.timesSecond.merge(o.second);
    }
    return r;
}

}  // namespace tools::trainer
