/*
 * Plays the engine against external programs and checks each game by replaying its recorded line
 * on a Position. The helper play() runs the same six-game match for both match tests, which differ
 * in the program they start. The last test covers the conversion between square names and numbers
 * on its own.
 */
#include "tools/trainer/GtpEngine.hpp"
#include "tools/trainer/GtpMatch.hpp"

#include "engine/LogSink.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace tools::trainer;

// The member initializer reads the current console before the constructor body switches it off.
// The destructor restores it even if the match throws.
struct QuietEngine {
    std::ostream* saved = Control::AIModule::LogSink::defaultConsole();
    QuietEngine() { Control::AIModule::LogSink::setDefaultConsole(nullptr); }
    ~QuietEngine() { Control::AIModule::LogSink::setDefaultConsole(saved); }
};

std::vector<GtpGame> play(const std::vector<std::string>& program, MatchResult& result)
{
    QuietEngine quiet;
    MatchOptions options;
    options.openings = 3;
    options.threads = 2;
    options.seed = 5;
    options.bookDir = std::string(OSTREL_RESOURCE_DIR) + "/JyosekiCSV";
    // Three openings with both colours make six games. The slots exist up front because the
    // callback stores by game number, and with two threads games need not finish in order.
    std::vector<GtpGame> games(6);
    result = playGtpMatch(enginePlayer({100, 2, 0, 0, true}), program, options,
                          [&](const GtpGame& g) { games[static_cast<std::size_t>(g.number)] = g; });
    return games;
}

TEST(GtpMatch, GamesFollowTheOpeningsWithColoursSwappedAndEndInTheScoredPosition)
{
    MatchResult r;
    const auto games = play({OSTREL_FAKE_GTP}, r);
    // The 3 and the 5 repeat openings and seed from play(), so they must change together.
    const auto openings = randomOpeningLines(3, 8, 5);
    EXPECT_EQ(r.games(), 6);
    int wins = 0, passes = 0;
    for (std::size_t g = 0; g < games.size(); ++g) {
        const GtpGame& game = games[g];
        ASSERT_EQ(game.error, "") << g;
        EXPECT_EQ(game.engineBlack, g % 2 == 0);
        // Games 2k and 2k+1 share opening k: game 5 uses openings[2], with the engine as white.
        const auto& opening = openings[g / 2];
        ASSERT_GE(game.line.size(), opening.size());
        EXPECT_TRUE(std::equal(opening.begin(), opening.end(), game.line.begin())) << g;
        // The line replays to a finished game; a pass is recorded only when the other side could move.
        Position p = Position::start();
        for (const int sq : game.line) {
            ASSERT_FALSE(p.finished());
            if (sq < 0) {
                ASSERT_EQ(p.moves(), 0u);
                p = p.passed();
                ++passes;
            } else {
                ASSERT_TRUE((p.moves() >> sq) & 1) << g;
                p = p.play(sq);
            }
        }
        ASSERT_TRUE(p.finished());
        // Each entry, a pass included, hands over the turn, so an even length means black is to
        // move. The margin is seen from the side to move and changes sign when that side is not
        // the engine.
        const bool blackToMove = game.line.size() % 2 == 0;
        EXPECT_EQ(game.margin, blackToMove == game.engineBlack ? p.margin() : -p.margin()) << g;
        wins += game.margin > 0;
        EXPECT_GT(game.engineTimes.moves, 0);
        EXPECT_GT(game.programTimes.moves, 0);
    }
    EXPECT_EQ(r.wins, wins);
    // A depth-2 search beats a player of first legal moves.
    EXPECT_GE(r.wins, 5);
}

TEST(GtpMatch, AFaultyProgramBreaksItsGamesOffAndCountsForNobody)
{
    struct Case {
        std::vector<std::string> program;
        const char* error;
    };
    // A program that cannot be started is reported like one that dies in the middle of a game.
    const Case cases[] = {
        {{OSTREL_FAKE_GTP, "--illegal"}, "not a legal move"},
        {{OSTREL_FAKE_GTP, "--die-after", "3"}, "ended without answering"},
        {{"/nonexistent/gtp-program"}, "ended without answering"},
    };
    for (const Case& c : cases) {
        MatchResult r;
        const auto games = play(c.program, r);
        EXPECT_EQ(r.games(), 0) << c.program.back();
        for (const GtpGame& g : games) EXPECT_NE(g.error.find(c.error), std::string::npos) << g.error;
    }
}

TEST(GtpMatch, SquareNamesReadAndWrite)
{
    EXPECT_EQ(gtpSquare(0), "a1");
    // The letter is the column: f5 is 4 * 8 + 5 = 37. BookLines reads the letter as the row and
    // gets 44.
    EXPECT_EQ(gtpSquare(37), "f5");
    EXPECT_EQ(gtpSquare(-1), "pass");
    EXPECT_EQ(parseGtpSquare(" F5"), 37);
    EXPECT_EQ(parseGtpSquare("h8"), 63);
    EXPECT_EQ(parseGtpSquare("PASS"), -1);
    // The result -2 marks unreadable text and stays distinct from -1, a pass.
    for (const char* bad : {"", "i1", "a9", "a0", "f55", "resign"}) EXPECT_EQ(parseGtpSquare(bad), -2) << bad;
}

}  // namespace
