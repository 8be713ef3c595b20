// `ostrel --driver` as a tester uses it: a child process, one command per line in,
// one JSON line per command out.
#include <gtest/gtest.h>

#include <signal.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "DriverSession.hpp"
#include "TempFolder.hpp"
#include "app/DriverCommand.hpp"

namespace {

using nlohmann::json;

using apptest::DriverSession;

// Drives the real executable through DriverSession and checks its answers, its exit statuses and
// the cleanness of its stdout; the last test calls the command parser directly, without a process.
// Each process test gets a temporary home folder, and commands within one session build on the
// screen the earlier ones left. widget() finds an entry of a state answer by its path and returns
// a pointer into that answer, so the json must outlive the pointer.
const json* widget(const json& state, const std::string& path)
{
    for (const auto& w : state["widgets"])
        if (w["path"] == path) return &w;
    // Absence is a result that tests check for, as after closing the dialog.
    return nullptr;
}

TEST(DriverProtocolTest, EveryCommandAnswersOneJsonLineAndBadOnesKeepTheAppRunning)
{
    // Declared before the driver and so destroyed after it: the child's session ends while its
    // folder still exists.
    testsupport::TempFolder home("driver");
    DriverSession driver(home.path(), {"--scene", "Gallery", "--driver-fast"});

    auto state = driver.ask("state");
    ASSERT_EQ(state["ok"], true) << state;
    EXPECT_EQ(state["scene"], "Gallery");
    // Points into state, so it must not be used once state is assigned again below.
    const json* button = widget(state, "Canvas/ShowNativeDialog");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ((*button)["kind"], "button");
    EXPECT_EQ((*button)["enabled"], true);
    EXPECT_EQ((*button)["reachable"], true);

    // Bad commands: a clear error each, and the app goes on.
    for (const char* bad : {"fly away", "tap", "tap Nowhere/At/All", "tapAt 1", "tapAt x y", "square z9", "frames -1",
                            "wait", "wait forever", "type Canvas/Title hello", "speed warp", ""}) {
        // The cases cover unknown verbs, missing or malformed arguments, an absent target and an
        // empty line, which gets an answer too.
        const auto reply = driver.ask(bad);
        EXPECT_EQ(reply["ok"], false) << bad;
        EXPECT_TRUE(reply["error"].is_string() && !reply["error"].get<std::string>().empty()) << bad;
    }
    EXPECT_EQ(driver.ask("state")["ok"], true);

    // A board square on a screen without a board.
    EXPECT_EQ(driver.ask("square d3")["ok"], false);

    // A native dialog: shown, blocks what is under it, closed by its button.
    auto tap = driver.ask("tap ShowNativeDialog");
    ASSERT_EQ(tap["ok"], true) << tap;
    EXPECT_EQ(tap["click"], true);
    EXPECT_EQ(driver.ask("wait text 通信に失敗しました 30000")["ok"], true);
    auto covered = driver.ask("tap Canvas/ShowBanner");
    EXPECT_EQ(covered["ok"], false);
    EXPECT_NE(covered["error"].get<std::string>().find("covered"), std::string::npos) << covered;
    state = driver.ask("state");
    ASSERT_NE(widget(state, "NativeDialog/Panel/Buttons/Positive"), nullptr);
    EXPECT_EQ((*widget(state, "Canvas/ShowBanner"))["reachable"], false);
    EXPECT_EQ(driver.ask("back")["ok"], true);  // the dialog is cancelable
    // The dialog may still be closing when back is answered, so its absence is checked after the
    // app has settled.
    EXPECT_EQ(driver.ask("wait idle 30000")["ok"], true);
    EXPECT_EQ(widget(driver.ask("state"), "NativeDialog/Panel/Buttons/Positive"), nullptr);

    // Typing goes through the field's limit (12 units).
    auto typed = driver.ask("type Canvas/Name こんにちは world 1234");
    ASSERT_EQ(typed["ok"], true) << typed;
    // Five kana, a space, "world" and a space make 12 units, so "1234" is cut off. A kana counts
    // as one unit, not as its three UTF-8 bytes.
    EXPECT_EQ(typed["text"], "こんにちは world ");

    // Waits end, or time out with an error.
    EXPECT_EQ(driver.ask("wait scene Gallery 30000")["ok"], true);
    // The last word is the timeout in milliseconds; the words before it, spaces included, are the
    // text to wait for.
    auto late = driver.ask("wait text no such words 200");
    EXPECT_EQ(late["ok"], false);
    EXPECT_NE(late["error"].get<std::string>().find("timed out"), std::string::npos);

    const auto before = driver.ask("state")["frame"].get<long long>();
    EXPECT_EQ(driver.ask("frames 30")["ok"], true);
    // The exact difference shows that in fast mode frames pass by command alone: the state
    // requests add none.
    EXPECT_EQ(driver.ask("state")["frame"].get<long long>(), before + 30);

    auto at = driver.ask("tapAt 540 1200");
    EXPECT_EQ(at["ok"], true);
    // Depends on the Gallery layout: the name field must lie under this point.
    EXPECT_EQ(at["hit"], "Canvas/Name");

    const auto shot = home.path() / "shot.png";
    auto picture = driver.ask("screenshot " + shot.string());
    ASSERT_EQ(picture["ok"], true) << picture;
    EXPECT_EQ(picture["width"], 1080);
    EXPECT_EQ(picture["height"], 1920);
    EXPECT_GT(std::filesystem::file_size(shot), 10000u);
    EXPECT_EQ(driver.ask("screenshot /no/such/folder/x.png")["ok"], false);

    EXPECT_EQ(driver.ask("speed real")["ok"], true);
    EXPECT_EQ(driver.ask("frames 3")["ok"], true);

    EXPECT_EQ(driver.ask("quit")["ok"], true);
    EXPECT_EQ(driver.finish(), 0);
    // Read after the exit, when stdout has an end to read up to.
    EXPECT_EQ(driver.rest(), "") << "nothing but answers on stdout";
}

TEST(DriverProtocolTest, EndOfInputQuitsInOrderAndAnUnknownSceneIsAUsageError)
{
    testsupport::TempFolder home("driver-eof");
    {
        DriverSession driver(home.path(), {"--scene", "Gallery", "--driver"});
        EXPECT_EQ(driver.ask("state")["scene"], "Gallery");
        // No quit was sent, so closing the input alone must end the app with status 0.
        EXPECT_EQ(driver.finish(), 0);
    }
    DriverSession bad(home.path(), {"--scene", "Gallery", "--driver", "--scene", "NoSuchScene"});
    // No command is sent; the status comes from the command line alone.
    EXPECT_EQ(bad.finish(), 2);
}

TEST(DriverProtocolTest, ATerminationSignalQuitsInOrderWhateverTheDriverIsDoing)
{
    struct Case {
        const char* mode;
        const char* pending;  // a command left unanswered when the signal comes; none: between commands
        int signal;
    };
    // The pending waits last ten minutes, while sendSignal allows one, so an exit in time must
    // come from the signal and not from the wait running out.
    for (const Case& c : {Case{"--driver", nullptr, SIGTERM}, Case{"--driver-fast", nullptr, SIGTERM},
                          Case{"--driver", "wait text NeverShown 600000", SIGTERM},
                          Case{"--driver-fast", "wait text NeverShown 600000", SIGINT}}) {
        const std::string label = std::string(c.mode) + " " + (c.pending ? c.pending : "between commands");
        testsupport::TempFolder home("driver-signal");
        DriverSession driver(home.path(), {"--scene", "Gallery", c.mode});
        // An answer proves that startup is over before the signal is sent.
        ASSERT_EQ(driver.ask("state")["scene"], "Gallery") << label;
        if (c.pending != nullptr) {
            // Uses send, since ask would block for an answer that is not due before the signal.
            ASSERT_TRUE(driver.send(c.pending)) << label;
        }
        EXPECT_EQ(driver.sendSignal(c.signal), 0) << label;
    }
}

TEST(DriverCommandTest, LinesSplitIntoVerbWordsAndRest)
{
    const auto c = app::parseDriverCommand("  type Canvas/Name  hello  world \r");
    EXPECT_EQ(c.verb, "type");
    EXPECT_EQ(c.words, (std::vector<std::string>{"Canvas/Name", "hello", "world"}));
    // Surrounding blanks and the \r are dropped from rest, but the double spaces inside it stay,
    // which words cannot show.
    EXPECT_EQ(c.rest, "Canvas/Name  hello  world");

    struct Square {
        const char* text;
        std::optional<int> index;
    };
    // The index is (rank - 1) * 8 + file: D5 gives 4 * 8 + 3 = 35, in either letter case. A bare
    // number is taken as the index itself, from 0 to 63.
    for (const Square s : {Square{"a1", 0}, Square{"h1", 7}, Square{"a8", 56}, Square{"h8", 63}, Square{"D5", 35},
                           Square{"27", 27}, Square{"63", 63}, Square{"64", std::nullopt}, Square{"i1", std::nullopt},
                           Square{"a9", std::nullopt}, Square{"-1", std::nullopt}, Square{"", std::nullopt}})
        EXPECT_EQ(app::parseSquare(s.text), s.index) << s.text;
}

}  // namespace
