// The practice select's debug command through `ostrel --driver`: its button asks first
// over an input guard; no leaves the locks, yes opens every level at once, loads the
// scene again and keeps the practice progress on disk for the next start.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "DriverSession.hpp"
#include "TempFolder.hpp"

namespace {

using apptest::DriverSession;
using nlohmann::json;

// Matches by prefix, so asking for a path ending in "Locked" is true for that widget and also for
// a child below it. A state without a "widgets" array counts as showing nothing.
bool Shown(const json& state, const std::string& path)
{
    for (const auto& widget : state.value("widgets", json::array()))
        if (widget.value("path", "").starts_with(path)) return true;
    return false;
}

// Compares the whole text, so a widget that merely contains the words among others does not count.
bool ShowsText(const json& state, const std::string& text)
{
    for (const auto& widget : state.value("widgets", json::array()))
        if (widget.value("text", "") == text) return true;
    return false;
}

// The opened level in the practice file under home; -1 when there is none.
int SavedOpenedLevel(const std::filesystem::path& home)
{
    // Searches the whole tree because only the file's name is fixed here, not its folder; the
    // first match wins. A file without the key also gives -1, while malformed JSON makes the parse
    // throw and fails the test.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(home))
        if (entry.path().filename() == "SoloRecord.json")
            return json::parse(std::ifstream(entry.path())).value("_openedLevel", -1);
    return -1;
}

// Buttons count from zero, so level 2 is Button1. The closing slash matters with the prefix match:
// without it, Button1 would also match Button10 and Button11.
constexpr const char* Level2 = "Canvas/Pane/Button1/";
constexpr const char* Level12 = "Canvas/Pane/Button11/";

TEST(LevelUnlockThroughTheDriver, NoKeepsTheLocksYesOpensEveryLevelForGood)
{
    testsupport::TempFolder home("unlock-driver");
    {
        // The inner block ends this session before the second one starts on the same home folder.
        DriverSession driver(home.path(), {"--driver-fast", "--scene", "LevelSelect"}, DriverSession::OtherLines::Skip);
        ASSERT_TRUE(driver.ok("wait idle"));
        json state = driver.ask("state");
        ASSERT_TRUE(Shown(state, std::string(Level2) + "Locked")) << state.dump();

        ASSERT_TRUE(driver.ok("tap UnLockAll"));
        ASSERT_TRUE(driver.ok("wait idle"));
        state = driver.ask("state");
        EXPECT_TRUE(ShowsText(state, "デバッグコマンド"));
        EXPECT_TRUE(ShowsText(state, "全難易度を解放しますか？"));
        EXPECT_FALSE(driver.ok("tap Canvas/Pane/Button0/Open")) << "the dialog's guard covers the levels";
        ASSERT_TRUE(driver.ok("tap No"));
        ASSERT_TRUE(driver.ok("wait idle"));
        state = driver.ask("state");
        EXPECT_FALSE(ShowsText(state, "全難易度を解放しますか？"));
        EXPECT_TRUE(Shown(state, std::string(Level2) + "Locked"));
        // Expecting 1 rather than -1 also shows that the practice file already exists at this
        // point, so the later 100 is a change to saved progress.
        EXPECT_EQ(SavedOpenedLevel(home.path()), 1);

        ASSERT_TRUE(driver.ok("tap UnLockAll"));
        ASSERT_TRUE(driver.ok("wait idle"));
        ASSERT_TRUE(driver.ok("tap Yes"));
        ASSERT_TRUE(driver.ok("wait idle"));
        state = driver.ask("state");
        EXPECT_EQ(state.value("scene", ""), "LevelSelect");
        EXPECT_FALSE(ShowsText(state, "全難易度を解放しますか？"));
        EXPECT_TRUE(Shown(state, std::string(Level2) + "Open")) << state.dump();
        EXPECT_TRUE(Shown(state, std::string(Level12) + "Open"));
        EXPECT_EQ(SavedOpenedLevel(home.path()), 100);
        driver.ok("quit");
        EXPECT_EQ(driver.finish(), 0);
    }
    // A new process on the same home: open levels seen here can only come from what the first one
    // saved.
    DriverSession again(home.path(), {"--driver-fast", "--scene", "LevelSelect"}, DriverSession::OtherLines::Skip);
    ASSERT_TRUE(again.ok("wait idle"));
    // Eight taps lead from page 1 to page 9. With 12 levels a page, the eight pages before hold
    // 96, so level 100 is the fourth button there, Button3.
    for (int page = 0; page < 8; ++page) {
        ASSERT_TRUE(again.ok("tap Next"));
        ASSERT_TRUE(again.ok("wait idle"));
    }
    const json state = again.ask("state");
    EXPECT_EQ(DriverSession::text(state, "Canvas/Page"), "9 / 9");
    EXPECT_TRUE(Shown(state, "Canvas/Pane/Button3/Open")) << "level 100 is open after a new start";
    again.ok("quit");
    EXPECT_EQ(again.finish(), 0);
}

}  // namespace
