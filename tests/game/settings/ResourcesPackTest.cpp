/*
 * Feeds the loaders of the AI level table and the bot preset with the shipped pack, small packs
 * written to a temporary folder, and raw JSON text. A pack names its two tables by resource path;
 * Load gives no pack when a file is absent, but throws when the pack text itself lacks a name. The
 * level table is strict and must be complete and in order, while the bot preset fills unset fields
 * with defaults.
 */
#include "game/settings/AiParameter.hpp"
#include "game/settings/UseResourcesPack.hpp"

#include "platform/json/Json.hpp"
#include "platform/storage/Resources.hpp"
#include "tests/support/TempFolder.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

using namespace SettingData;
using namespace SettingData::AiLevel;
using Matching::BotDepth::BotDepthLimitTable;
using Matching::BotDepth::BotPercentSettings;
using platform::json::JsonFormatError;

namespace {

// Creates the parent folders first, because a file stream does not. The stream is a temporary that
// closes at the end of its statement, so the text is on disk before the caller loads it; an
// existing file is overwritten.
void WriteFile(const std::filesystem::path& path, const std::string& text)
{
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path) << text;
}

std::string LevelEntry(int level, int mode = 0)
{
    return "{\"_level\": " + std::to_string(level) + ", \"_maxDepth\": 3, \"_aiMode\": " + std::to_string(mode) +
        ", \"_negativeRatio\": 5, \"_useTheory\": false}";
}

// Builds entries with levels 1 to count and swaps in the replacement at a zero-based index.
// LevelTable(100, 41, LevelEntry(41)) therefore puts a second level 41 where 42 belongs. The
// default index -1 matches no entry.
std::string LevelTable(int count, int replaceAt = -1, const std::string& replacement = "")
{
    std::string text = "[";
    for (int i = 0; i < count; ++i) {
        if (i) text += ",";
        text += i == replaceAt ? replacement : LevelEntry(i + 1);
    }
    return text + "]";
}

TEST(AiParameter, InvalidAndItsText)
{
    const auto invalid = AiParameter::Invalid();
    EXPECT_EQ(invalid, AiParameter(1, 1, AiMode::B, 10, false));
    EXPECT_EQ(invalid.ToString(), "AI : Level:1, Depth:1, Mode:B, Negative:10");
    // AiParameter is a plain value: changing the level of the copy must leave the original at 1.
    AiParameter copy = invalid;
    copy.level(37);
    EXPECT_EQ(invalid.level(), 1);
    EXPECT_EQ(copy.ToString(), "AI : Level:37, Depth:1, Mode:B, Negative:10");
}

TEST(UseResourcesPack, TheShippedPackHoldsEveryLevelInOrderAndTheBotPreset)
{
    const platform::Resources resources(OSTREL_RESOURCE_DIR);
    const auto pack = UseResourcesPack::Load(resources, "game/UseResourcesPack");
    ASSERT_TRUE(pack);
    const auto& levels = pack->AiLevelDatabase().AiParameters();
    // Stops the test on a short table. More than 100 levels are allowed, so the loop runs over the
    // actual size.
    ASSERT_GE(levels.size(), 100u);
    for (std::size_t i = 0; i < levels.size(); ++i) {
        SCOPED_TRACE(levels[i].ToString());
        // Level n sits at index n - 1, which lets a level be looked up by position.
        EXPECT_EQ(levels[i].level(), static_cast<int>(i) + 1);
        EXPECT_GE(levels[i].maxDepth(), 1);
        EXPECT_GE(levels[i].negativeRatio(), 0);
        EXPECT_LE(levels[i].negativeRatio(), 100);
        // Below 51 the engine's level setting has switched the book off for good.
        if (levels[i].level() <= 50) {
            EXPECT_FALSE(levels[i].useTheory());
        }
    }

    const auto& bot = pack->BotPercentSettings();
    std::vector<std::pair<int, int>> weights;
    for (const auto& element : bot.BotPercents()) weights.emplace_back(element.BotDepth(), element.Weight());
    EXPECT_EQ(weights, (std::vector<std::pair<int, int>>{{2, 9}, {3, 4}, {4, 3}, {5, 2}, {6, 1}, {7, 1}}));
    // One rating from each end and one from the middle: the allowed depth grows with the rating,
    // from 2 through 4 to 7.
    EXPECT_EQ(bot.DepthLimits().GetDepthLimit(1000.0f), 2);
    EXPECT_EQ(bot.DepthLimits().GetDepthLimit(1500.0f), 4);
    EXPECT_EQ(bot.DepthLimits().GetDepthLimit(3000.0f), 7);
}

// The pack is put together one file at a time, and the same Resources object is asked each time. A
// failed lookup must therefore not be remembered, or the later loads would still find nothing.
TEST(UseResourcesPack, AMissingPackOrTableIsNoPack)
{
    testsupport::TempFolder folder;
    const platform::Resources resources(folder.path());
    EXPECT_FALSE(UseResourcesPack::Load(resources, "game/UseResourcesPack"));

    // The tables are named without their extension: "game/levels" is read from game/levels.json.
    WriteFile(folder.path() / "game/UseResourcesPack.json",
              R"({"_aiLevelDatabase": "game/levels", "_botPercentSettings": "game/bot"})");
    WriteFile(folder.path() / "game/levels.json", LevelTable(100));
    EXPECT_FALSE(UseResourcesPack::Load(resources, "game/UseResourcesPack"));
    // An empty object is a complete bot preset: no depths to pick from and no depth limit at any
    // rating.
    WriteFile(folder.path() / "game/bot.json", "{}");
    const auto pack = UseResourcesPack::Load(resources, "game/UseResourcesPack");
    ASSERT_TRUE(pack);
    EXPECT_TRUE(pack->BotPercentSettings().BotPercents().empty());
    EXPECT_EQ(pack->BotPercentSettings().DepthLimits().GetDepthLimit(1500.0f), BotDepthLimitTable::NoLimit);

    // A pack that fails to name a table is malformed and throws, whereas a named table whose file
    // is absent just gives no pack.
    WriteFile(folder.path() / "game/UseResourcesPack.json", R"({"_aiLevelDatabase": "game/levels"})");
    EXPECT_THROW(UseResourcesPack::Load(resources, "game/UseResourcesPack"), JsonFormatError);
}

TEST(AiLevelDatabase, RefusesTablesTheGameCannotUse)
{
    // Each row breaks one rule in an otherwise usable table. Text is not converted to a number, so
    // "3" is refused as a depth, and 99 entries are one short of the minimum.
    const std::vector<std::pair<const char*, std::string>> bad = {
        {"malformed", "[{"},
        {"not an array", "{}"},
        {"too short", LevelTable(99)},
        {"out of order", LevelTable(100, 41, LevelEntry(41))},
        {"unknown mode", LevelTable(100, 7, LevelEntry(8, 2))},
        {"missing field", LevelTable(100, 3, R"({"_level": 4, "_maxDepth": 3, "_aiMode": 0, "_useTheory": false})")},
        {"wrong type", LevelTable(100, 3, R"({"_level": 4, "_maxDepth": "3", "_aiMode": 0,
                                             "_negativeRatio": 5, "_useTheory": false})")},
        {"not an object", LevelTable(100, 0, "1")},
    };
    for (const auto& [what, text] : bad) EXPECT_THROW(AiLevelDatabase::Parse(text), JsonFormatError) << what;

    // A table longer than 100 is kept whole, and mode 1 at index 9 comes out as AiMode::B on level
    // 10.
    const auto table = AiLevelDatabase::Parse(LevelTable(120, 9, LevelEntry(10, 1)));
    ASSERT_EQ(table.AiParameters().size(), 120u);
    EXPECT_EQ(table.AiParameters()[9], AiParameter(10, 3, AiMode::B, 5, false));
}

TEST(BotPercentSettings, UnsetFieldsKeepTheirDefaultsAndTheFirstCoveringBandWins)
{
    const auto settings = BotPercentSettings::Parse(R"({
        "_botPercents": [{"_botDepth": 4}, {"_weight": 7}],
        "_depthLimits": {"_depthLimits": [
            {"_minIncludeRate": 0, "_maxIncludeRate": 1499, "_depthLimit": 3},
            {"_minIncludeRate": 1500, "_maxIncludeRate": 1799, "_depthLimit": 5},
            {"_minIncludeRate": 1700}]}})");
    // The first entry sets only its depth and gets weight 1; the second sets only its weight and
    // gets depth 1.
    ASSERT_EQ(settings.BotPercents().size(), 2u);
    EXPECT_EQ(settings.BotPercents()[0].BotDepth(), 4);
    EXPECT_EQ(settings.BotPercents()[0].Weight(), 1);
    EXPECT_EQ(settings.BotPercents()[1].BotDepth(), 1);
    EXPECT_EQ(settings.BotPercents()[1].Weight(), 7);

    // Both ends of a band belong to it and ratings are not rounded: 1499 is in the first band,
    // 1500 in the second, and 1499.5 falls between them and has no limit. A rating of -1 lies
    // below every band.
    const auto& limits = settings.DepthLimits();
    const std::vector<std::pair<float, int>> cases = {
        {1620.0f, 5},
        {1499.0f, 3},
        {1499.5f, BotDepthLimitTable::NoLimit},
        {1500.0f, 5},
        {1800.0f, 5},  // the open third band: maximum unlimited, limit 5 by default
        {-1.0f, BotDepthLimitTable::NoLimit}};
    for (const auto& [rate, limit] : cases) EXPECT_EQ(limits.GetDepthLimit(rate), limit) << rate;

    // The top level has to be an object, even though every field inside it is optional.
    EXPECT_THROW(BotPercentSettings::Parse("[]"), JsonFormatError);
}

}  // namespace
