/*
 * Checks the JSON form of a recorded game in both directions: ExportRecord turns a RecordData into
 * text, and FromJsonText followed by MakeRawRecord turns text back into a game. The two reading
 * steps fail at different points. Text that is not a JSON object is refused while parsing, but a
 * bad square gets through and is refused only when the raw record is made.
 */
#include "game/record/ExportRecord.hpp"

#include "game/record/RecordConvert.hpp"

#include <gtest/gtest.h>

#include <string>

using PlayRecord::ExportRecords::ExportRecord;
using PlayRecord::ExportRecords::RecordFormatError;
using PlayRecord::Playing::PutGridData;
using PlayRecord::Playing::RecordData;

namespace {

TEST(ExportRecord, WritesTheMatchFileIndentedWithItsMembersInOrder)
{
    RecordData data(GridState::Black, "BotUuid", "Bot", GridState::Black);
    data.AddNewRecord(PutGridData(GridPoint(3, 2), GridState::Black, 1, {GridPoint(3, 3)}));

    const std::string text = ExportRecord(data).ToJsonText();
    const char* expected = R"({"_myColor": 2, "_otherName": "Bot", "_otherUuid": "BotUuid", "_winnerColor": 2,
        "_putLogList": [{"PutColor": 2, "Point": "d3", "Turn": 1, "ChangeGrids": [{"x": 3, "y": 3}]}]})";
    // The expected text is parsed with its member order kept and then rewritten, so its own layout
    // does not matter, while a changed order or indentation in the output fails.
    EXPECT_EQ(text, platform::json::writePretty(platform::json::parseOrdered(expected)));
    EXPECT_NE(text.find("\n    \"_myColor\": 2,"), std::string::npos);
}

TEST(ExportRecord, ReadsBackTheSameGame)
{
    RecordData data(GridState::White, "uuid-1", "相手", GridState::None);
    data.AddNewRecord(PutGridData(GridPoint(3, 2), GridState::Black, 1, {GridPoint(3, 3)}));
    data.AddNewRecord(PutGridData(GridPoint(2, 4), GridState::White, 2, {GridPoint(3, 4)}));
    // The turn jumps from 2 to 4, as after a pass, so it has to be stored and cannot be derived
    // from the list position.
    data.AddNewRecord(PutGridData(GridPoint(7, 7), GridState::Black, 4, {GridPoint(6, 6), GridPoint(5, 5)}));

    const auto back = ExportRecord::FromJsonText(ExportRecord(data).ToJsonText()).MakeRawRecord();
    EXPECT_EQ(back.myColor(), GridState::White);
    EXPECT_EQ(back.otherUuid(), "uuid-1");
    EXPECT_EQ(back.otherName(), "相手");
    EXPECT_EQ(back.winnerColor(), GridState::None);
    EXPECT_EQ(back.PutLogList(), data.PutLogList());
}

TEST(ExportRecord, MissingMembersKeepTheirDefaults)
{
    const auto empty = ExportRecord::FromJsonText("{}").MakeRawRecord();
    EXPECT_EQ(empty.myColor(), GridState::None);
    EXPECT_EQ(empty.winnerColor(), GridState::None);
    EXPECT_EQ(empty.otherUuid(), "");
    EXPECT_TRUE(empty.PutLogList().empty());

    const auto partial =
        ExportRecord::FromJsonText(R"({"_otherName": "n", "_winnerColor": "x", "_putLogList": [{"Point": "f5"}]})");
    EXPECT_EQ(partial._otherName, "n");
    // Text where a number belongs leaves the default 0 instead of failing the whole file.
    EXPECT_EQ(partial._winnerColor, 0);
    const auto moves = partial.MakeRawRecord().PutLogList();
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(moves[0], PutGridData(GridPoint(5, 4), GridState::None, 0, {}));
}

TEST(ExportRecord, BadFilesAreErrorsNotHalfRecords)
{
    for (const char* text : {"", "{", "[]", "3"})
        EXPECT_THROW(ExportRecord::FromJsonText(text), platform::json::JsonFormatError) << text;
    // Unreadable moves and moves off the board (an unknown column letter, row 0 or 9).
    for (const char* point : {"f", "z3", "A3", "a0", "h9"}) {
        // Parsing stays outside EXPECT_THROW because it must succeed here; the square is not
        // looked at yet.
        const auto badPoint =
            ExportRecord::FromJsonText(std::string(R"({"_putLogList": [{"Point": ")") + point + "\"}]}");
        EXPECT_THROW(badPoint.MakeRawRecord(), RecordFormatError) << point;
    }
}

}  // namespace
