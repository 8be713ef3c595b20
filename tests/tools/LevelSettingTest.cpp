/*
 * Checks what a LevelSetting does to an engine module and how a table of settings passes through
 * JSON. The fixture supplies the book folder and a silent console to the test that builds modules;
 * the JSON test needs neither and stands outside it.
 */
#include "tools/trainer/BookCopy.hpp"
#include "tools/trainer/LevelSetting.hpp"

#include "engine/LogSink.hpp"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using namespace tools::trainer;

class LevelSettingTest : public ::testing::Test {
protected:
    // The engine's book lines go nowhere.
    void SetUp() override
    {
        _saved = Control::AIModule::LogSink::defaultConsole();
        Control::AIModule::LogSink::setDefaultConsole(nullptr);
    }
    // Runs even after a fatal failure in the test body, so later tests get their console back.
    void TearDown() override { Control::AIModule::LogSink::setDefaultConsole(_saved); }
    BookCopy book{std::string(OSTREL_RESOURCE_DIR) + "/JyosekiCSV"};

private:
    std::ostream* _saved = nullptr;
};

// The game's order: the level first, then its explicit depth, mode, book and ratio win.
TEST_F(LevelSettingTest, AppliedInTheGamesOrder)
{
    struct Case {
        LevelSetting setting;
        int depth, ratio;
        bool handicap, book;
    };
    // The first case turns the book off although its level is above 50, and mode 1 switches the
    // handicap evaluation on.
    const Case cases[] = {
        {{73, 3, 1, 5, false}, 3, 5, true, false},
        {{73, 9, 0, 0, true}, 9, 0, false, true},
        {{40, 5, 0, 30, true}, 5, 30, false, false},  // the book only opens above level 50
        {{51, 1, 0, 100, true}, 1, 100, false, true},
    };
    for (const Case& c : cases) {
        // A new module for each case, so no setting carries over from the one before.
        Control::AIModule::AIModule107 m(book.path(), 1);
        c.setting.applyTo(m);
        EXPECT_EQ(m.depth(), c.depth) << c.setting.text();
        EXPECT_EQ(m.negativeRatio(), c.ratio) << c.setting.text();
        EXPECT_EQ(m.handicapEval(), c.handicap) << c.setting.text();
        EXPECT_EQ(m.josekiEnabled(), c.book) << c.setting.text();
    }
}

TEST(LevelTable, JsonRoundTripsAndBadEntriesAreRefused)
{
    const std::vector<LevelSetting> table = {{1, 1, 0, 60, false}, {2, 3, 1, 0, false}, {51, 9, 0, 0, true}};
    EXPECT_EQ(parseLevelTable(levelTableJson(table)), table);
    // The four full objects each break one rule: mode 2, depth 0, ratio 101, and a number where a
    // boolean belongs. The last text is cut off, and that syntax error must also arrive as a
    // std::runtime_error.
    const char* bad[] = {
        "{}",
        "[{\"_level\": 1}]",
        "[{\"_level\": 1, \"_maxDepth\": 1, \"_aiMode\": 2, \"_negativeRatio\": 0, \"_useTheory\": false}]",
        "[{\"_level\": 1, \"_maxDepth\": 0, \"_aiMode\": 0, \"_negativeRatio\": 0, \"_useTheory\": false}]",
        "[{\"_level\": 1, \"_maxDepth\": 1, \"_aiMode\": 0, \"_negativeRatio\": 101, \"_useTheory\": false}]",
        "[{\"_level\": 1, \"_maxDepth\": 1, \"_aiMode\": 0, \"_negativeRatio\": 0, \"_useTheory\": 1}]",
        "[1,",
    };
    for (const char* text : bad) EXPECT_THROW(parseLevelTable(text), std::runtime_error) << text;
}

}  // namespace
