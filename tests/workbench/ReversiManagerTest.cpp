// The match driver with scripted sources: the move chain, refused and late
// answers, the end report, revoking and destroying mid-search.

#include "WorkbenchTestSupport.hpp"

#include "workbench/ReversiManager.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <chrono>
#include <thread>

using namespace Control::AIModule;
using testsupport::ScriptedInput;

namespace {

using namespace std::chrono_literals;

// Collects what the driver reports. The callbacks may run on another thread, hence the mutex. Both
// returned functions hold a pointer to this object, so it must be declared before the manager and
// outlive it.
struct Reports {
    std::mutex mutex;
    std::vector<std::pair<std::uint64_t, std::uint64_t>> positions;
    std::vector<std::string> ends;

    boardInfoDelegate progress()
    {
        return [this](std::uint64_t b, std::uint64_t w) {
            std::lock_guard lock(mutex);
            positions.emplace_back(b, w);
        };
    }
    endDelegate end()
    {
        return [this](const std::string& s) {
            std::lock_guard lock(mutex);
            ends.push_back(s);
        };
    }
};

// A whole game without a pass that fills the board, black ending with `blackDiscs`.
std::vector<int> passFreeGame(int blackDiscs)
{
    // Tries seeds until a random game fits, so the same count always gives the same game. play()
    // leaves me and en as the next player sees them. The loop ends when the side to move has no
    // move, even if the other side has one; a game with a pass therefore stops below 60 moves and
    // is rejected. Sixty moves on top of the four starting discs fill the board.
    for (std::uint64_t seed = 1;; ++seed) {
        Random rng(seed);
        std::uint64_t me = ReversiBoard::DEFAULT_BLACK, en = ReversiBoard::DEFAULT_WHITE;
        std::vector<int> moves;
        bool blackToMove = true;
        while (const std::uint64_t legal = bitboard::legalMoves(me, en)) {
            moves.push_back(testsupport::randomSquare(rng, legal));
            testsupport::play(me, en, moves.back());
            blackToMove = !blackToMove;
        }
        const std::uint64_t black = blackToMove ? me : en;
        if (moves.size() == 60 && std::popcount(black) == blackDiscs) return moves;
    }
}

// Plays the scripted game's moves in order, whichever side asks.
struct GameScript {
    std::vector<int> moves;
    // One counter serves both players, so their answers interleave into one game. It is atomic
    // because searches may run on different threads. It has to go back to 0 before the script is
    // played a second time, and each refused answer would use up a move.
    std::atomic<std::size_t> next{0};
    int answer() { return moves[next++]; }
};

// A source answering the script's next move.
std::shared_ptr<ScriptedInput> playing(const std::shared_ptr<GameScript>& script)
{
    // The source holds its own share of the script, which thus lives as long as the source does.
    return std::make_shared<ScriptedInput>([script](std::uint64_t, std::uint64_t, int) { return script->answer(); });
}

// A source that takes 200 ms over its search, flagging its start and end.
struct SlowSource {
    // finished is set only after the sleep, so a test that sees it true right after a call knows
    // that the call waited for the search. The function below points at this object, which must
    // therefore outlive each search.
    std::atomic<bool> searching{false}, finished{false};
    std::shared_ptr<ScriptedInput> input =
        std::make_shared<ScriptedInput>([this](std::uint64_t me, std::uint64_t en, int) {
            searching = true;
            std::this_thread::sleep_for(200ms);
            finished = true;
            return ScriptedInput::firstLegal(me, en, 0);
        });
};

}  // namespace

// The driver itself cancels the source it was given once the game is over. Exactly 60 searches for
// 60 moves shows that no answer was refused or asked for twice.
TEST(ReversiManager, AGameFillingTheBoardEndsOnceWithTheDiscCounts)
{
    auto script = std::make_shared<GameScript>();
    script->moves = passFreeGame(33);
    auto black = playing(script), white = playing(script);
    Reports reports;
    testing::internal::CaptureStdout();
    {
        ReversiManager manager({black, white}, reports.progress(), reports.end());
        const auto cts = std::make_shared<CancellationSource>();
        manager.StartGame(cts).get();
        EXPECT_TRUE(cts->isCancellationRequested());
        EXPECT_TRUE(manager.board().isEnd());
        EXPECT_EQ(black->searches() + white->searches(), 60);
    }
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(reports.ends, std::vector<std::string>{"black:33,white:31"});
    // One report before each of the 60 moves and the final position once more.
    ASSERT_EQ(reports.positions.size(), 61U);
    EXPECT_EQ(reports.positions.front(), std::make_pair(ReversiBoard::DEFAULT_BLACK, ReversiBoard::DEFAULT_WHITE));
    EXPECT_EQ(std::popcount(reports.positions.back().first | reports.positions.back().second), 64);
    EXPECT_NE(out.find("Considering1...\n"), std::string::npos);
    EXPECT_NE(out.find("Considering2...\n"), std::string::npos);
    EXPECT_NE(out.find("set pos : " + std::to_string(script->moves.back()) + "\nEnd Game\n"), std::string::npos);
}

// Black needs three searches for one move: 27 is occupied, 64 is off the board, and the third
// answer is its first legal square, 19. White then cancels the game from inside its own first
// search and keeps giving a refused answer, so that the position it was shown can be checked with
// no further move played. The short sleep keeps the repeated questions from spinning.
TEST(ReversiManager, SourcesSeeTheirOwnDiscsFirstAndARefusedSquareIsAskedAgain)
{
    std::vector<std::pair<std::uint64_t, std::uint64_t>> seenByWhite;
    std::mutex mutex;
    auto black = std::make_shared<ScriptedInput>([](std::uint64_t me, std::uint64_t en, int call) {
        // First an occupied square, then a square off the board, then a legal one.
        if (call == 0) return 27;
        if (call == 1) return 64;
        return ScriptedInput::firstLegal(me, en, call);
    });
    auto cts = std::make_shared<CancellationSource>();
    auto white = std::make_shared<ScriptedInput>([&](std::uint64_t me, std::uint64_t en, int call) {
        if (call == 0) {
            std::lock_guard lock(mutex);
            seenByWhite.emplace_back(me, en);
            cts->cancel();
        } else {
            std::this_thread::sleep_for(5ms);
        }
        return -1;  // refused each time, until the game is revoked
    });
    testing::internal::CaptureStdout();
    ReversiManager manager({black, white}, nullptr, nullptr);
    manager.StartGame(cts).get();
    // Revoking waits for a search still under way, so afterwards the counts and seenByWhite can be
    // read without the lock.
    manager.RevokeGame();
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(black->searches(), 3);
    ASSERT_FALSE(seenByWhite.empty());
    // Black's 19 flipped 27: white sees its own discs first.
    EXPECT_EQ(seenByWhite[0].first, ReversiBoard::DEFAULT_WHITE & ~(1ULL << 27));
    EXPECT_EQ(seenByWhite[0].second, ReversiBoard::DEFAULT_BLACK | (1ULL << 19) | (1ULL << 27));
}

// Black sleeps over its search, which leaves time to slip in an answer for player 1. Square 19 is
// legal for black, so a driver that ignored who was answering would place a disc there and the
// checks would notice.
TEST(ReversiManager, AnAnswerFromThePlayerNotToMoveIsIgnored)
{
    auto idle = std::make_shared<ScriptedInput>([](std::uint64_t, std::uint64_t, int) {
        std::this_thread::sleep_for(50ms);
        return 63;  // never legal at the start
    });
    auto other = std::make_shared<ScriptedInput>(&ScriptedInput::firstLegal);
    testing::internal::CaptureStdout();
    ReversiManager manager({idle, other}, nullptr, nullptr);
    auto cts = std::make_shared<CancellationSource>();
    auto game = manager.StartGame(cts);
    manager.setBoard(1, 19);  // white answers while black is to move
    EXPECT_EQ(manager.board().curBlack(), ReversiBoard::DEFAULT_BLACK);
    EXPECT_EQ(manager.board().curTurn(), 0);
    // Black's 63 is refused again and again, so the game ends only through this cancel; get()
    // would block without it.
    cts->cancel();
    game.get();
    manager.RevokeGame();
    testing::internal::GetCapturedStdout();
}

// Resets are counted to tell the two cases apart: none for a revoke with nothing started, exactly
// one per source after a finished game. The board stays at its end position until the revoke.
TEST(ReversiManager, RevokeBeforeAnyGameDoesNothingAndAfterAGameResetsEverything)
{
    auto script = std::make_shared<GameScript>();
    script->moves = passFreeGame(40);
    auto black = playing(script), white = playing(script);
    Reports reports;
    testing::internal::CaptureStdout();
    ReversiManager manager({black, white}, reports.progress(), reports.end());
    manager.RevokeGame();
    EXPECT_EQ(black->resets(), 0);
    EXPECT_FALSE(manager.isStart());

    manager.StartGame(std::make_shared<CancellationSource>()).get();
    // A second start without a revoke finishes at once and changes nothing.
    manager.StartGame(std::make_shared<CancellationSource>()).get();
    EXPECT_TRUE(manager.board().isEnd());
    manager.RevokeGame();
    EXPECT_EQ(black->resets(), 1);
    EXPECT_EQ(white->resets(), 1);
    EXPECT_FALSE(manager.isStart());
    EXPECT_EQ(manager.board().curBlack(), ReversiBoard::DEFAULT_BLACK);
    EXPECT_FALSE(manager.board().isEnd());

    // The same driver plays the next game.
    script->next = 0;
    manager.StartGame(std::make_shared<CancellationSource>()).get();
    testing::internal::GetCapturedStdout();
    // Two entries for three starts: the start without a revoke in between reported nothing.
    EXPECT_EQ(reports.ends, (std::vector<std::string>{"black:40,white:24", "black:40,white:24"}));
}

// The test never cancels cts itself, so it is the revoke that ends the game. The spin loop makes
// sure that the search is really running first; otherwise the revoke could come before it and
// prove nothing.
TEST(ReversiManager, RevokeWaitsForTheRunningSearchAndDropsItsAnswer)
{
    SlowSource slow;
    auto other = std::make_shared<ScriptedInput>(&ScriptedInput::firstLegal);
    testing::internal::CaptureStdout();
    ReversiManager manager({slow.input, other}, nullptr, nullptr);
    auto cts = std::make_shared<CancellationSource>();
    auto game = manager.StartGame(cts);
    while (!slow.searching) std::this_thread::yield();
    manager.RevokeGame();
    EXPECT_TRUE(slow.finished);
    EXPECT_EQ(game.wait_for(0s), std::future_status::ready);  // revoking ended the game's task
    // The late answer was not applied to the reset board.
    std::this_thread::sleep_for(20ms);
    // Had the late answer been applied, the turn would be 1 and the other source would have been
    // asked for a move.
    EXPECT_EQ(manager.board().curTurn(), 0);
    EXPECT_EQ(other->searches(), 0);
    testing::internal::GetCapturedStdout();
}

// The future is declared outside the block so that it can be examined once the driver is gone. Its
// get() must then return without an exception, although the game was cut off in its first search.
TEST(ReversiManager, DestructionWaitsForTheRunningSearch)
{
    SlowSource slow;
    auto other = std::make_shared<ScriptedInput>(&ScriptedInput::firstLegal);
    testing::internal::CaptureStdout();
    std::future<void> game;
    {
        ReversiManager manager(
            {slow.input, other}, [](std::uint64_t, std::uint64_t) {}, nullptr);
        game = manager.StartGame(std::make_shared<CancellationSource>());
        while (!slow.searching) std::this_thread::yield();
    }
    EXPECT_TRUE(slow.finished);
    game.get();
    // The source outlives its driver; its command now reaches nothing.
    std::this_thread::sleep_for(10ms);
    EXPECT_EQ(other->searches(), 0);
    testing::internal::GetCapturedStdout();
}

// An exception thrown inside a search has to travel through the game's future to whoever waits on
// it. The revoke afterwards checks that a failed game can still be cleared.
TEST(ReversiManager, AFailingSourceFailsTheGameInsteadOfStallingIt)
{
    auto broken = std::make_shared<ScriptedInput>(
        [](std::uint64_t, std::uint64_t, int) -> int { throw std::runtime_error("the engine went away"); });
    auto other = std::make_shared<ScriptedInput>(&ScriptedInput::firstLegal);
    testing::internal::CaptureStdout();
    ReversiManager manager({broken, other}, nullptr, nullptr);
    auto game = manager.StartGame(std::make_shared<CancellationSource>());
    EXPECT_THROW(game.get(), std::runtime_error);
    manager.RevokeGame();
    testing::internal::GetCapturedStdout();
}

// The callback runs while the driver is still finishing the game, so a revoke that waited for that
// same work would never return. One reset per source is expected, as with a revoke from outside.
TEST(ReversiManager, RevokingFromTheEndCallbackIsAllowed)
{
    auto script = std::make_shared<GameScript>();
    script->moves = passFreeGame(33);
    auto black = playing(script), white = playing(script);
    testing::internal::CaptureStdout();
    ReversiManager* self = nullptr;
    // self is captured by reference and read only when the callback runs, so setting it after
    // construction but before StartGame is enough.
    ReversiManager manager({black, white}, nullptr, [&](const std::string&) { self->RevokeGame(); });
    self = &manager;
    manager.StartGame(std::make_shared<CancellationSource>()).get();
    testing::internal::GetCapturedStdout();
    EXPECT_FALSE(manager.isStart());
    EXPECT_EQ(black->resets(), 1);
}

TEST(ReversiManager, NeedsExactlyTwoSources)
{
    auto one = std::make_shared<ScriptedInput>(&ScriptedInput::firstLegal);
    EXPECT_THROW(ReversiManager({one}, nullptr, nullptr), std::invalid_argument);
}
