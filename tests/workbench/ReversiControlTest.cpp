// The console match program's pieces: counting results, the tally swap between
// the series, the result block, a series on the driver, and the control loop.

#include "WorkbenchTestSupport.hpp"

#include "workbench/ReversiAIInput.hpp"
#include "workbench/ReversiControl.hpp"

#include <gtest/gtest.h>

#include <sstream>

using Contorl::ReversiControl;
using namespace Control::AIModule;
using testsupport::ScriptedInput;

// The tallies are static and shared by the whole program, so each case clears them before it
// counts one result. The winner follows from comparing the two numbers, not from their sum: 0 to
// 13 is a win for white although the board is not full. Text without two readable counts throws
// instead of counting as a draw.
TEST(ReversiControl, ResultTextsCountByColour)
{
    const struct {
        const char* text;
        int black, white, draw;
    } cases[] = {
        {"black:30,white:30", 0, 0, 1},
        {"black:33,white:31", 1, 0, 0},
        {"black:20,white:44", 0, 1, 0},
        {"black:0,white:13", 0, 1, 0},
    };
    for (const auto& c : cases) {
        ReversiControl::resetTallies();
        ReversiControl::analytics(c.text);
        EXPECT_EQ(ReversiControl::black_win, c.black) << c.text;
        EXPECT_EQ(ReversiControl::white_win, c.white) << c.text;
        EXPECT_EQ(ReversiControl::draw, c.draw) << c.text;
    }
    for (const char* bad : {"", "black:33", "black:x,white:1", "b,w"})
        EXPECT_THROW(ReversiControl::analytics(bad), std::invalid_argument) << bad;
}

// Tallies are kept by colour, so they must be swapped when the versions change sides. The first
// series leaves black 1, white 3, draw 1; the swap makes that black 3, white 1. The second adds
// two black wins and one white, which gives 5 for v1.0.7 and 2 for v1.0.6, while the draw stays.
TEST(ReversiControl, AfterTheSwapEachVersionsWinsOfBothSeriesAddUp)
{
    ReversiControl::resetTallies();
    // First series, v1.0.6 black: v1.0.7 wins three games as white, v1.0.6 one, one draw.
    for (const char* r :
         {"black:20,white:44", "black:30,white:34", "black:31,white:33", "black:40,white:24", "black:32,white:32"})
        ReversiControl::analytics(r);
    ReversiControl::swapTallies();
    // Second series, v1.0.7 black: it wins two, v1.0.6 wins one as white.
    for (const char* r : {"black:50,white:14", "black:33,white:31", "black:10,white:54"}) ReversiControl::analytics(r);
    EXPECT_EQ(ReversiControl::resultBlock(),
              "########## RESULT ##########\n"
              "VERSION v1.0.6\n"
              "RESULT => WIN 2\n"
              "\n"
              "VERSION v1.0.7\n"
              "RESULT => WIN 5\n"
              "\n"
              "RESULT => DRAW 1\n"
              "############################\n");
}

// Three games must give three counted results, and the sources must see a log start, a log end and
// a reset for each game. A missing reset would carry one game's state into the next.
TEST(ReversiControl, ASeriesPlaysItsGamesWithTheLogsAroundEach)
{
    auto a = std::make_shared<ScriptedInput>(&ScriptedInput::firstLegal);
    auto b = std::make_shared<ScriptedInput>(&ScriptedInput::firstLegal);
    ReversiControl::resetTallies();
    testing::internal::CaptureStdout();
    ReversiManager manager({a, b}, nullptr, &ReversiControl::analytics);
    ReversiControl::runSeries(manager, *a, *b, 3);
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(ReversiControl::black_win + ReversiControl::white_win + ReversiControl::draw, 3);
    EXPECT_EQ(a->starts(), 3);
    EXPECT_EQ(b->ends(), 3);
    EXPECT_EQ(a->resets(), 3);
    EXPECT_TRUE(ReversiControl::saveAnalyzed);
}

// An unknown word costs a pause of 1000 on the scripted clock before the next prompt. Both quit
// words cancel the source, but only the plain one clears saveAnalyzed; the end of the input leaves
// both as they were.
TEST(ReversiControl, TheControlLoopStopsOnQuit)
{
    struct Case {
        const char* input;
        bool cancelled, saved;
        std::vector<std::int64_t> sleeps;
    };
    const Case cases[] = {
        {"hello\nquit\n", true, false, {1000}},
        {"quit_with_save\n", true, true, {}},
        {"hello\n", false, true, {1000}},  // the end of the input ends the loop
    };
    for (const auto& c : cases) {
        // The first case leaves this flag false, so it has to be set again for each case.
        ReversiControl::saveAnalyzed = true;
        std::istringstream in(c.input);
        auto clock = std::make_shared<testsupport::ScriptedClock>();
        auto cts = std::make_shared<CancellationSource>();
        testing::internal::CaptureStdout();
        ReversiControl::gameControl(cts, in, clock).get();
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_EQ(cts->isCancellationRequested(), c.cancelled) << c.input;
        EXPECT_EQ(ReversiControl::saveAnalyzed, c.saved) << c.input;
        EXPECT_EQ(clock->sleeps(), c.sleeps) << c.input;
        // Searching backwards from position 0 can match only at the start, so this checks a
        // prefix.
        EXPECT_EQ(out.rfind("type 'quit' to end\n>>> \n", 0), 0U);
        EXPECT_EQ(out.find("QUIT DETECTED\n") != std::string::npos, c.cancelled);
    }
}

// The log paths are relative, so the scoped folder has to be in place before the series writes.
// Only the opening of each log is compared: the version name and the start of the first data
// point. The rest depends on what the engines searched.
TEST(ReversiControl, AGameBetweenEnginesWritesBothAnalysisLogs)
{
    testsupport::ScopedWorkDir dir;
    testing::internal::CaptureStdout();
    // Scripted time: the engines answer at once instead of pacing a second per move.
    auto clock = std::make_shared<testsupport::ScriptedClock>();
    auto a = std::make_shared<ReversiAIInput>("v1.0.6", 0, 8000, 1, clock);
    auto b = std::make_shared<ReversiAIInput>("v1.0.7", 0, 8000, 2, clock);
    for (const auto& [source, log] : {std::pair{a, "./LOG/a.txt"}, std::pair{b, "./LOG/b.txt"}}) {
        source->setDebug(true);
        source->setLogFile(log);
    }
    ReversiControl::resetTallies();
    {
        ReversiManager manager({a, b}, nullptr, &ReversiControl::analytics);
        ReversiControl::runSeries(manager, *a, *b, 1);
    }
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(ReversiControl::black_win + ReversiControl::white_win + ReversiControl::draw, 1);
    EXPECT_EQ(dir.read("LOG/a.txt").rfind("{ \"version\" : \"v1.0.6\",\n\"dataset\" : [ {\"point\"", 0), 0U);
    EXPECT_EQ(dir.read("LOG/b.txt").rfind("{ \"version\" : \"v1.0.7\",\n\"dataset\" : [ {\"point\"", 0), 0U);
}

// Only the first source has logging switched on, and its folder does not exist. The error has to
// come out of runSeries rather than be swallowed, since a series that went on would play its games
// without a record.
TEST(ReversiControl, ALogThatCannotBeWrittenEndsTheSeries)
{
    testsupport::ScopedWorkDir dir;
    testing::internal::CaptureStdout();
    auto clock = std::make_shared<testsupport::ScriptedClock>();
    auto a = std::make_shared<ReversiAIInput>("v1.0.6", 0, 8000, 1, clock);
    auto b = std::make_shared<ReversiAIInput>("v1.0.7", 0, 8000, 2, clock);
    a->setDebug(true);
    a->setLogFile("./NO_SUCH_FOLDER/a.txt");
    ReversiManager manager({a, b}, nullptr, &ReversiControl::analytics);
    EXPECT_THROW(ReversiControl::runSeries(manager, *a, *b, 2), std::runtime_error);
    testing::internal::GetCapturedStdout();
}
