// The engine, comparison and console move sources.

#include "WorkbenchTestSupport.hpp"

#include "workbench/AIModuleManager.hpp"
#include "workbench/IntegerText.hpp"
#include "workbench/ReversiAIInput.hpp"
#include "workbench/ReversiCompareAIInput.hpp"
#include "workbench/ReversiConsoleInput.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <sstream>

using namespace Control::AIModule;
using testsupport::ScopedWorkDir;
using testsupport::ScriptedClock;

namespace {

// A command that hands over a fixed board, as the driver does for a player.
std::shared_ptr<ReversiPlayerCommand> boardCommand(std::uint64_t me, std::uint64_t en)
{
    // Both boards are captured by value, so the command stays usable after this helper returns.
    return std::make_shared<ReversiPlayerCommand>([me, en](int, const BoardCallback& cb) { cb(me, en); });
}

}  // namespace

TEST(MoveSources, AnAnswerFoundInUnderASecondWaitsAWholeSecondMore)
{
    ScopedWorkDir dir;
    struct Case {
        // The rows straddle the limit: a gap of 999 between the readings still earns a sleep, a
        // gap of 1000 does not. The sleep is a flat 1000, not the remainder, so a gap of 200 gives
        // 1000 rather than 800.
        std::vector<std::int64_t> readings;  // before and after the search
        std::vector<std::int64_t> sleeps;
    };
    const Case cases[] = {
        {{0, 200}, {1000}},  // answers after about 1200 ms
        {{0, 999}, {1000}},
        {{0, 1000}, {}},
        {{0, 1500}, {}},  // answers after about 1500 ms
    };
    testing::internal::CaptureStdout();
    for (const auto& c : cases) {
        auto clock = std::make_shared<ScriptedClock>(c.readings);
        ReversiAIInput source("v1.0.0", 0, 8000, 1, clock);
        source.setPlayerCommand(boardCommand(ReversiBoard::DEFAULT_BLACK, ReversiBoard::DEFAULT_WHITE));
        EXPECT_EQ(source.search().get(), 20);
        EXPECT_EQ(clock->sleeps(), c.sleeps);
    }
    testing::internal::GetCapturedStdout();
}

TEST(MoveSources, TheRealClockPacesAnInstantAnswer)
{
    ScopedWorkDir dir;
    testing::internal::CaptureStdout();
    ReversiAIInput source("v1.0.0", 0, 8000);
    const auto t0 = std::chrono::steady_clock::now();
    EXPECT_EQ(source.search(ReversiBoard::DEFAULT_BLACK, ReversiBoard::DEFAULT_WHITE).get(), 20);
    // Checking just a lower bound keeps a slow machine from failing the test. Timing starts after
    // construction, so setup is not counted.
    EXPECT_GE(std::chrono::steady_clock::now() - t0, std::chrono::milliseconds(1000));
    testing::internal::GetCapturedStdout();
}

TEST(MoveSources, TheEngineSourceReadsItsBoardThroughTheCommand)
{
    ScopedWorkDir dir;
    const auto p = testsupport::positionWithDiscs(24, 6);
    testing::internal::CaptureStdout();
    // The gap of 5000 is past the one-second limit, so no pause is due. The twin below gets the
    // same version, level, time and last number, and must therefore reach the same move.
    ReversiAIInput source("v1.0.6", 20, 8000, 5, std::make_shared<ScriptedClock>(std::vector<std::int64_t>{0, 5000}));
    AIModuleManager twin("v1.0.6", 20, 8000, 5);
    source.setPlayerCommand(boardCommand(p.me, p.en));
    const int move = source.search().get();
    // The capture ends before the twin searches, so the text checked comes from the source alone.
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("getBoard ReversiAIInput\nsetStone ReversiAIInput\n"), std::string::npos);
    EXPECT_EQ(move, twin.search(p.me, p.en));
    EXPECT_EQ(source.getName(), "ReversiConsoleInput");
    EXPECT_EQ(source.version(), "v1.0.6");
    EXPECT_EQ(source.level(), 20);
    EXPECT_EQ(source.maxTime(), 8000);
}

TEST(MoveSources, TheComparisonSourceLogsTheSecondVersionAndPlaysTheFirst)
{
    ScopedWorkDir dir;
    const auto p = testsupport::positionWithDiscs(26, 7);
    testing::internal::CaptureStdout();
    auto clock = std::make_shared<ScriptedClock>(std::vector<std::int64_t>{0, 3000});
    ReversiCompareAIInput source("v1.0.7", 23, 8000, "v1.0.6", 30, 8000, 11, 12, clock);
    // Each engine has a twin with its own final number, 11 for the version that plays and 12 for
    // the one that is logged.
    AIModuleManager main("v1.0.7", 23, 8000, 11), comp("v1.0.6", 30, 8000, 12);
    source.setDebug(true);
    source.setLogFile("./LOG/v1.0.6_weaker.txt");
    source.StartAnalyze();
    source.setPlayerCommand(boardCommand(p.me, p.en));
    const int move = source.search().get();
    source.EndAnalyze();
    const int expectedMain = main.search(p.me, p.en);
    const int expectedComp = comp.search(p.me, p.en);
    const std::string out = testing::internal::GetCapturedStdout();

    EXPECT_EQ(move, expectedMain);
    EXPECT_NE(out.find("getBoard ReversiCompareAIInput\nsetStone ReversiCompareAIInput\n"), std::string::npos);
    const std::string compLog = dir.read("LOG/v1.0.6_weaker_comp.txt");
    char pos[40];
    // A move is logged as a one-bit mask in 16 hex digits: square 20 would read 0000000000100000.
    // The text needs 24 characters and a terminator.
    std::snprintf(pos, sizeof pos, "\"pos\":\"%016llx\"",
                  static_cast<unsigned long long>(std::uint64_t{1} << expectedComp));
    // With a start position of 0, rfind can match just at the beginning, which makes this a
    // starts-with check.
    EXPECT_EQ(compLog.rfind("{ \"version\" : \"v1.0.6\"", 0), 0U);
    EXPECT_NE(compLog.rfind(pos), std::string::npos) << compLog;
    EXPECT_EQ(dir.read("LOG/v1.0.6_weaker.txt").rfind("{ \"version\" : \"v1.0.7\"", 0), 0U);
}

TEST(MoveSources, ComparisonLogNames)
{
    // The suffix goes in before the last dot, or at the end when there is no dot.
    const std::pair<std::string, std::string> cases[] = {
        {"./LOG/v1.0.6_weaker.txt", "./LOG/v1.0.6_weaker_comp.txt"},
        {"log", "log_comp"},
        {"a.b.c", "a.b_comp.c"},
        {"trailing.", "trailing_comp."},
    };
    for (const auto& [given, comp] : cases) EXPECT_EQ(ReversiCompareAIInput::compLogName(given), comp);
}

TEST(MoveSources, TheConsoleSourceAnswersTheNumberTyped)
{
    // Text that is no number and a number too big for 32 bits both answer 0, so a typed zero
    // differs from a bad line just by the message printed.
    std::istringstream in("17\nabc\n -3 \n99999999999\n");
    ReversiConsoleInput source(in);
    testing::internal::CaptureStdout();
    EXPECT_EQ(source.search().get(), 17);
    EXPECT_EQ(source.search().get(), 0);
    EXPECT_EQ(source.search().get(), -3);
    EXPECT_EQ(source.search().get(), 0);
    const std::string out = testing::internal::GetCapturedStdout();
    // The prompt has no line break, so the one answered with 17 runs straight into the one
    // answered with abc.
    EXPECT_EQ(out,
              "Input numberInput numberUnable to parse 'abc'\nInput numberInput numberUnable to parse "
              "'99999999999'\n");
    EXPECT_THROW(source.search().get(), std::runtime_error);  // the end of the input
}

TEST(MoveSources, IntegerTextIsReadStrictly)
{
    // Whitespace around the number is dropped, a carriage return included, but not inside it. The
    // lowest int is written as a subtraction because 2147483648 does not fit an int before the
    // minus is applied.
    const std::pair<std::string, std::optional<int>> cases[] = {
        {"19", 19},
        {" 19\r", 19},
        {"+7", 7},
        {"-2147483648", -2147483647 - 1},
        {"2147483647", 2147483647},
        {"2147483648", std::nullopt},
        {"", std::nullopt},
        {"19x", std::nullopt},
        {"1 9", std::nullopt},
        {"-", std::nullopt},
        {"0x10", std::nullopt},
    };
    for (const auto& [text, value] : cases) EXPECT_EQ(parseInt32(text), value) << "'" << text << "'";
    EXPECT_THROW(readInt32("PUT"), std::invalid_argument);
}

TEST(MoveSources, AFailingSearchFailsTheSourcesTask)
{
    ScopedWorkDir dir;
    testing::internal::CaptureStdout();
    ReversiAIInput source("v1.0.7", 0, 8000, 1, std::make_shared<ScriptedClock>());
    // The discs stand on squares 0 and 63 with empty squares between them, so nothing can be
    // captured and the mover has no move.
    EXPECT_THROW(source.search(0x1, 0x8000000000000000ULL).get(), std::out_of_range);
    testing::internal::GetCapturedStdout();
}
