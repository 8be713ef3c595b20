/*
 * Plays the engine against an outside program from random openings and adds up the results. Worker
 * threads draw game numbers from a shared counter; for each one they make a player and start the
 * program, then playGame() keeps its own board next to the program's and carries moves between the
 * two. A mutex guards the totals and the callback. An exception while a game is set up or played
 * ends just that game, which is reported but not counted.
 */
#include "GtpMatch.hpp"

#include "BookCopy.hpp"
#include "GtpEngine.hpp"

#include "engine/Random.hpp"

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace tools::trainer {

namespace {

using Control::AIModule::Random;

// Mixed into the match seed so that game seeds are derived from another value than the openings'
// seeds.
constexpr std::uint64_t GAMES = 0x67747067;

const char* colour(bool black)
{
    return black ? "black" : "white";
}

// The program's board shows whose turn it is; after a pass it must agree with ours.
void checkTurn(GtpEngine& program, bool blackToMove)
{
    const std::string board = program.command("showboard");
    const auto at = board.find("Next move: ");
    if (at == std::string::npos) return;  // this program does not say
    // "Next move: " is 11 characters long, so the colour starts at at + 11; anything but "Black"
    // counts as white.
    const bool black = board.compare(at + 11, 5, "Black") == 0;
    if (black != blackToMove) throw std::runtime_error("the program lost track of a pass");
}

GtpGame playGame(Player& engine, GtpEngine& program, const std::vector<int>& opening, bool engineBlack)
{
    GtpGame game;
    game.engineBlack = engineBlack;
    program.command("boardsize 8");
    program.command("clear_board");
    Position p = Position::start();
    bool blackToMove = true;
    // Passes are not sent, but they still flip the colour, so the next play command names the
    // right side.
    for (const int sq : opening) {
        if (sq >= 0) program.command(std::string("play ") + colour(blackToMove) + " " + gtpSquare(sq));
        p = sq < 0 ? p.passed() : p.play(sq);
        blackToMove = !blackToMove;
        game.line.push_back(sq);
    }
    bool passed = false;
    for (;;) {
        if (!p.moves()) {
            if (p.finished()) break;
            // GTP has no pass for this game's programs: the program passes by itself.
            p = p.passed();
            blackToMove = !blackToMove;
            game.line.push_back(-1);
            passed = true;
            continue;
        }
        if (passed) checkTurn(program, blackToMove);
        passed = false;
        const auto t0 = std::chrono::steady_clock::now();
        int sq;
        if (blackToMove == engineBlack) {
            sq = engine.move(p);
            program.command(std::string("play ") + colour(blackToMove) + " " + gtpSquare(sq));
        } else {
            const std::string answer = program.command(std::string("genmove ") + colour(blackToMove));
            sq = parseGtpSquare(answer);
            if (sq < 0 || !((p.moves() >> sq) & 1))
                throw std::runtime_error("the program answered \"" + answer + "\", not a legal move");
        }
        // The engine's time includes the program's reply to the play command, the program's time
        // the whole genmove exchange.
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        (blackToMove == engineBlack ? game.engineTimes : game.programTimes).add(ms);
        // The range test comes first, since a shift by a negative count or by 64 and more is
        // undefined.
        if (sq < 0 || sq > 63 || !((p.moves() >> sq) & 1))
            throw std::logic_error("the engine answered an illegal move");
        p = p.play(sq);
        blackToMove = !blackToMove;
        game.line.push_back(sq);
    }
    // p.margin() belongs to the side to move: 6 with the program to move is -6 for the engine.
    game.margin = blackToMove == engineBlack ? p.margin() : -p.margin();
    return game;
}

}  // namespace

MatchResult playGtpMatch(const PlayerFactory& engine, const std::vector<std::string>& argv, const MatchOptions& options,
                         const std::function<void(const GtpGame&)>& onGame)
{
    const auto openings = randomOpeningLines(options.openings, options.openingPlies, options.seed);
    const int games = 2 * static_cast<int>(openings.size());
    std::atomic<int> next{0};
    std::mutex mutex;
    MatchResult r;
    auto work = [&] {
        std::unique_ptr<BookCopy> book;
        if (!options.bookDir.empty()) book = std::make_unique<BookCopy>(options.bookDir);
        const std::string dir = book ? book->path() : std::string();
        for (int g; (g = next.fetch_add(1)) < games;) {
            // Game 4 takes opening 2 with the engine black, game 5 the same opening with the
            // engine white.
            const auto& opening = openings[static_cast<std::size_t>(g / 2)];
            GtpGame game;
            try {
                const auto player = engine({Random::derive(options.seed ^ GAMES, static_cast<std::uint64_t>(g)), dir});
                GtpEngine program(argv);
                game = playGame(*player, program, opening, g % 2 == 0);
            } catch (const std::exception& e) {
                // After a throw, game still holds its defaults, so the known fields are filled in
                // here; moves played after the opening are not kept.
                game.engineBlack = g % 2 == 0;
                game.line = opening;
                game.error = e.what();
            }
            game.number = g;
            std::lock_guard lock(mutex);
            if (game.error.empty()) {
                if (game.margin > 0) ++r.wins;
                else if (game.margin < 0) ++r.losses;
                else ++r.draws;
                r.discs += game.margin;
                r.timesFirst.merge(game.engineTimes);
                r.timesSecond.merge(game.programTimes);
            }
            // Called with the mutex held, so a slow callback holds up other threads when their
            // games end.
            onGame(game);
        }
    };
    std::vector<std::thread> threads;
    for (int t = 0; t < std::max(1, options.threads); ++t) threads.emplace_back(work);
    for (auto& t : threads) t.join();
    return r;
}

}  // namespace tools::trainer
