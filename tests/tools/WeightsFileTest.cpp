/*
 * Checks that weight files load, save and fail as expected, and that the committed file equals the
 * tables built into the engine. The parsing tests share a generator whose cells depend on their
 * row or column, so a shifted index shows up as a wrong number. Malformed input must raise an
 * error that gives both the reason and the line.
 */
#include "tests/support/TempFolder.hpp"
#include "tools/trainer/WeightsFile.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

using tools::trainer::WeightsFile;

// E rows hold 41 values, all zero except column 39, which holds the stage; W rows hold square
// minus stage. E rows end in LF and W rows in CRLF, so a full text covers both line endings.
std::string rows(int evalRows, int squareRows)
{
    std::string text = "# header\n\n";
    for (int s = 0; s < evalRows; ++s) {
        text += "E," + std::to_string(s);
        for (int c = 0; c < 41; ++c) text += "," + std::to_string(c == 39 ? s : 0);
        text += "\n";
    }
    for (int s = 0; s < squareRows; ++s) {
        text += "W," + std::to_string(s);
        for (int q = 0; q < 64; ++q) text += "," + std::to_string(q - s);
        text += "\r\n";
    }
    return text;
}

TEST(WeightsFile, CommittedFileIsWhatTheEngineEmbeds)
{
    const auto file = WeightsFile::load(std::string(OSTREL_SOURCE_DIR) + "/engine/data/weights.csv");
    EXPECT_EQ(file.tables.eval_board, Control::AIModule::WeightTables::builtin().eval_board);
    EXPECT_EQ(file.tables.board_linear_regression, Control::AIModule::WeightTables::builtin().board_linear_regression);
}

TEST(WeightsFile, WriteThenParseRoundTrips)
{
    std::istringstream in(rows(60, 60));
    const WeightsFile a = WeightsFile::parse(in);
    // The marker and the space after it are dropped, and the blank line leaves no entry.
    EXPECT_EQ(a.comments, std::vector<std::string>{"header"});
    EXPECT_EQ(a.tables.eval_board[7][39], 7);
    EXPECT_EQ(a.tables.board_linear_regression[3][0], -3);
    const testsupport::TempFolder folder{"weights"};
    const auto path = folder.path() / "weights.csv";
    a.save(path.string());
    const WeightsFile b = WeightsFile::load(path.string());
    EXPECT_EQ(b.comments, a.comments);
    EXPECT_EQ(b.tables.eval_board, a.tables.eval_board);
    EXPECT_EQ(b.tables.board_linear_regression, a.tables.board_linear_regression);
}

TEST(WeightsFile, MalformedFilesAreRefusedWithTheirLine)
{
    // Each text gets past the earlier checks to reach its own error: x followed by 40 commas still
    // counts as 41 fields, so the number check is what refuses it. With 61 W rows the surplus row
    // is stage 60.
    const std::pair<std::string, std::string> cases[] = {
        {rows(59, 60), "expected 60 E rows"},
        {rows(60, 61), "stage out of order"},
        {"E,0,1,2\n", "expected a stage and 41 values"},
        {"E,0,x" + std::string(40, ',') + "\n", "not a 32-bit integer"},
        {"E,0,99999999999" + std::string(40, ',') + "\n", "not a 32-bit integer"},
        {"Q,0,1\n", "expected an E or W row"},
    };
    for (const auto& [text, why] : cases) {
        std::istringstream in(text);
        try {
            WeightsFile::parse(in);
            ADD_FAILURE() << "accepted: " << why;
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(why), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find("line "), std::string::npos);
        }
    }
    EXPECT_THROW(WeightsFile::load("/nonexistent/weights.csv"), std::runtime_error);
}

}  // namespace
