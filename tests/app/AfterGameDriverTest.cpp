// The screens after a practice game through `ostrel --driver`, as a tester
// works them: the level select starts level 1, the user wins it, the result
// shows the win and the opened level, the replay steps through the moves, and
// the level select then offers level 2.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "DriverSession.hpp"
#include "TempFolder.hpp"

namespace {

using nlohmann::json;

using apptest::DriverSession;

// Corners first, the squares next to them last: against level 1, which always plays its worst move, this wins.
std::vector<int> SquareOrder()
{
    constexpr std::array<int, 64> weights{100, -20, 10, 5,  5,  10, -20, 100, -20, -50, -2, -2, -2, -2, -50, -20,
                                          10,  -2,  -1, -1, -1, -1, -2,  10,  5,   -2,  -1, -1, -1, -1, -2,  5,
                                          5,   -2,  -1, -1, -1, -1, -2,  5,   10,  -2,  -1, -1, -1, -1, -2,  10,
                                          -20, -50, -2, -2, -2, -2, -50, -20, 100, -20, 10, 5,  5,  10, -20, 100};
    std::vector<int> order(64);
    for (int i = 0; i < 64; ++i) order[static_cast<std::size_t>(i)] = i;
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return weights[static_cast<std::size_t>(a)] > weights[static_cast<std::size_t>(b)];
    });
    return order;
}

// Plays the user's side in the order above until the game scene is left.
void PlayOut(DriverSession& driver)
{
    json state = driver.ask("state");
    const auto order = SquareOrder();
    for (int round = 0; round < 200 && state.value("scene", "") == "GameMain"; ++round) {
        const std::string before = DriverSession::text(state, "Canvas/Hud/MyState/Count");
        for (int square : order) {
            driver.ask("square " + std::to_string(square));
            driver.ask("frames 1");
            state = driver.ask("state");
            if (state.value("scene", "") != "GameMain" ||
                DriverSession::text(state, "Canvas/Hud/MyState/Count") != before)
                break;
        }
        driver.ask("frames 60");
        state = driver.ask("state");
    }
}

// Taps once nothing covers the target: the result panel may still be sliding in, and after a
// few games the interstitial shows over it until the user closes it.
::testing::AssertionResult TapWhenFree(DriverSession& driver, const std::string& path)
{
    json answer;
    for (int tries = 0; tries < 60; ++tries) {
        answer = driver.ask("tap " + path);
        if (answer.value("ok", false)) return ::testing::AssertionSuccess();
        if (answer.value("error", "").find("Interstitial") != std::string::npos)
            driver.ask("tap AdPlacements/Interstitial/Close");
        driver.ask("frames 10");
    }
    return ::testing::AssertionFailure() << "tap " << path << ": " << answer.dump();
}

bool HasText(const json& state, const std::string& text)
{
    for (const auto& widget : state.value("widgets", json::array()))
        if (widget.value("text", "").find(text) != std::string::npos) return true;
    return false;
}

TEST(AfterGameThroughTheDriver, LevelSelectGameResultReplayAndBackToLevelTwo)
{
    testsupport::TempFolder home("aftergame-driver");
    DriverSession driver(home.path(), {"--driver-fast", "--scene", "LevelSelect"}, DriverSession::OtherLines::Skip);
    ASSERT_TRUE(driver.ok("wait scene LevelSelect"));
    ASSERT_TRUE(driver.ok("tap Canvas/Pane/Button0/Open"));
    ASSERT_TRUE(driver.ok("wait scene GameMain"));

    // The engine's book choice is random, so a game may still be lost: then the result's retry plays another.
    bool won = false;
    for (int game = 0; game < 5 && !won; ++game) {
        if (game > 0) {
            ASSERT_TRUE(TapWhenFree(driver, "Result/Display/Card/SingleMenu/Retry"));
            ASSERT_TRUE(driver.ok("wait scene GameMain"));
        }
        PlayOut(driver);
        ASSERT_TRUE(driver.ok("wait scene ViewGame"));
        driver.ask("frames 30");
        won = HasText(driver.ask("state"), "勝ち");
    }
    ASSERT_TRUE(won) << driver.ask("state").dump();
    json state = driver.ask("state");
    EXPECT_EQ(DriverSession::text(state, "Result/Display/Card/Practice/Unlock"), "Level 2 が解放されました");
    EXPECT_EQ(DriverSession::text(state, "Result/Display/Card/OtherName"), "AI:Level1");

    ASSERT_TRUE(TapWhenFree(driver, "Result/Display/Card/SingleMenu/Replay"));
    // The result panel makes way for the replay's controls first.
    ASSERT_TRUE(driver.ok("wait idle"));
    state = driver.ask("state");
    EXPECT_EQ(DriverSession::text(state, "Canvas/Controls/Turn"), "0");
    for (int i = 1; i <= 5; ++i) ASSERT_TRUE(driver.ok("tap Canvas/Controls/Next"));
    driver.ask("frames 1");
    EXPECT_EQ(DriverSession::text(driver.ask("state"), "Canvas/Controls/Turn"), "5");
    ASSERT_TRUE(driver.ok("tap Canvas/Controls/Prev"));
    driver.ask("frames 1");
    EXPECT_EQ(DriverSession::text(driver.ask("state"), "Canvas/Controls/Turn"), "4");
    ASSERT_TRUE(driver.ok("tap Canvas/Controls/Return"));
    ASSERT_TRUE(driver.ok("wait idle"));

    ASSERT_TRUE(TapWhenFree(driver, "Result/Display/Card/SingleMenu/LevelSelect"));
    ASSERT_TRUE(driver.ok("wait scene LevelSelect"));
    driver.ask("frames 2");
    EXPECT_EQ(DriverSession::text(driver.ask("state"), "Canvas/Pane/Button1/Open/Number"), "2");
    driver.ask("quit");
}

}  // namespace
