// A whole practice game through `ostrel --driver`, as a tester plays it: the
// game scene opened at a level from the command line, the user's discs placed
// with `square`, the engine answering, and the result scene at the end.
#include <gtest/gtest.h>

#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "DriverSession.hpp"
#include "TempFolder.hpp"

namespace {

using nlohmann::json;

using apptest::DriverSession;

// The user's disc count the HUD shows ("12枚"); -1 when it is not shown.
int myCount(const json& state)
{
    const std::string shown = DriverSession::text(state, "Canvas/Hud/MyState/Count");
    return shown.empty() ? -1 : std::atoi(shown.c_str());
}

TEST(PracticeGameThroughTheDriver, AWholeGameAtALevelFromTheCommandLineEndsOnTheResultScene)
{
    testsupport::TempFolder home("practice-driver");
    DriverSession driver(home.path(), {"--driver-fast", "--scene", "GameMain", "--level", "1"},
                         DriverSession::OtherLines::Skip);
    driver.ask("frames 2");
    json state = driver.ask("state");
    ASSERT_EQ(state.value("scene", ""), "GameMain") << state.dump();
    EXPECT_EQ(DriverSession::text(state, "Canvas/Hud/OtherState/Name"), "AI:Level1");

    int placed = 0;
    for (int round = 0; round < 200 && state.value("scene", "") == "GameMain"; ++round) {
        const int before = myCount(state);
        // The first square that takes is the user's move; on the engine's turn none does.
        for (int square = 0; square < 64; ++square) {
            ASSERT_TRUE(driver.ask("square " + std::to_string(square)).value("ok", false));
            driver.ask("frames 2");
            state = driver.ask("state");
            if (state.value("scene", "") != "GameMain") break;
            if (myCount(state) > before) {
                ++placed;
                break;
            }
        }
        driver.ask("frames 60");  // the pause after the move and the engine's answer
        state = driver.ask("state");
    }
    EXPECT_GT(placed, 5);
    const json result = driver.ask("wait scene ViewGame");
    EXPECT_TRUE(result.value("ok", false)) << result.dump();
}

}  // namespace
