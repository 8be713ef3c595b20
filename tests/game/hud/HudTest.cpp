/*
 * Tests what the player sees around the board: names, clocks, disc counts, ratings, turn marks and
 * the pause pane. The two viewer tests put a single component on a bare object and push values
 * into it. The HudTest cases load the full game scene through the shared GameScene fixture, play
 * or pause through the driver, and read the widgets by their paths under "Canvas/Hud/".
 */
#include "game/hud/PlayerStateView.hpp"

#include "foundation/ArgumentErrors.hpp"
#include "foundation/PrefsKey.hpp"
#include "foundation/SceneChanger.hpp"
#include "foundation/UserData.hpp"
#include "game/matching/process/GameSceneLoad.hpp"
#include "platform/ui/Theme.hpp"
#include "tests/game/gamemain/GameSceneFixture.hpp"

#include <gtest/gtest.h>

using GameMain::UI::PlayerStateView::MyColorViewer;
using GameMain::UI::PlayerStateView::TimeViewer;

namespace {

TEST(TimeViewer, ShowsMinutesAndTwoDigitSecondsRedUnderThirtySeconds)
{
    platform::AppHarness phone;
    platform::Scene& scene = phone.scenes().persistentScene();
    platform::SceneObject& object = scene.createObject("Clock");
    auto& text = object.addComponent<platform::Text>();
    auto& viewer = object.addComponent<TimeViewer>();
    viewer.SetView(&text);
    // Minutes are not padded and seconds have two digits: 61 gives 1:01. A negative value shows as
    // 0:00 and is red like the others under 30, while 30 itself is not yet red.
    const std::vector<std::pair<int, std::string>> cases = {{300, "5:00"},  {59, "0:59"}, {0, "0:00"}, {61, "1:01"},
                                                            {600, "10:00"}, {-1, "0:00"}, {30, "0:30"}};
    for (const auto& [seconds, shown] : cases) {
        viewer.ValueUpdate(seconds);
        EXPECT_EQ(text.text(), shown) << seconds;
        EXPECT_EQ(text.color() == platform::theme::clock_low, seconds < 30) << seconds;
    }
}

TEST(MyColorViewer, ShowsTheColoursSpriteAndRefusesAValueOutsideTheFour)
{
    platform::AppHarness phone;
    platform::SceneObject& object = phone.scenes().persistentScene().createObject("Mark");
    auto& image = object.addComponent<platform::Image>();
    auto& viewer = object.addComponent<MyColorViewer>();
    viewer.SetView(&image, platform::Sprite("disc_black"), platform::Sprite("disc_white"));
    viewer.ValueUpdate(GridState::White);
    EXPECT_EQ(image.sprite().name(), "disc_white");
    // None and Undefined are accepted but have no disc, so the white sprite set before them stays.
    // A value outside the enum throws instead.
    viewer.ValueUpdate(GridState::None);
    viewer.ValueUpdate(GridState::Undefined);
    EXPECT_EQ(image.sprite().name(), "disc_white");
    viewer.ValueUpdate(GridState::Black);
    EXPECT_EQ(image.sprite().name(), "disc_black");
    EXPECT_THROW(viewer.ValueUpdate(static_cast<GridState>(9)), ArgumentOutOfRangeError);
}

class HudTest : public gamescene::GameScene {
protected:
    static constexpr const char* Pause = "Canvas/Hud/PauseButtons/Pause";
    static constexpr const char* Overlay = "Canvas/Hud/PausePane";

    void SetUp() override
    {
        // The base set-up comes first because it installs the phone storage that the next line
        // writes the user's name to. The name has to be there before a game scene is loaded.
        GameScene::SetUp();
        platform::PhoneStorage::of(phone.context()).preferences().setString(PrefsKey::NameKey, "わたし");
    }
    std::string Text(const std::string& path) { return ui.text("Canvas/Hud/" + path); }
    bool Shown(const std::string& path) { return ui.isActive("Canvas/Hud/" + path); }
};

TEST_F(HudTest, APracticeGameShowsBothPlayersAndThePracticePane)
{
    StartGame(gamescene::GameMode::Single, GridState::Black);
    phone.step(2);
    EXPECT_EQ(Text("MyState/Name"), "わたし");
    EXPECT_EQ(Text("OtherState/Name"), "AI:Level1");
    EXPECT_EQ(Text("MyState/Time"), "5:00");
    EXPECT_EQ(Text("OtherState/Time"), "5:00");
    EXPECT_EQ(Text("MyState/Count"), "2枚");
    EXPECT_EQ(Text("OtherState/Count"), "2枚");
    EXPECT_EQ(ui.sprite("Canvas/Hud/MyState/Color").name(), "disc_black");
    EXPECT_EQ(ui.sprite("Canvas/Hud/OtherState/Color").name(), "disc_white");
    EXPECT_TRUE(Shown("LevelLabel"));
    EXPECT_FALSE(Shown("MyState/Rate")) << "ratings belong to matches";
    EXPECT_TRUE(Shown("MyState/Outline")) << "Black moves first";
    EXPECT_FALSE(Shown("OtherState/Thinking"));

    EXPECT_FALSE(ui.isActive(Overlay));
    ASSERT_TRUE(ui.tap(Pause)) << ui.lastRefusal();
    EXPECT_TRUE(Shown("PausePane/Single"));
    EXPECT_FALSE(Shown("PausePane/Pvp"));
    // The refused tap shows that the open pane blocks the controls beneath it, so the game cannot
    // be paused twice.
    EXPECT_FALSE(ui.tap(Pause)) << "the overlay covers the game";
    ASSERT_TRUE(ui.tap("Canvas/Hud/PausePane/Single/Resume")) << ui.lastRefusal();
    EXPECT_FALSE(ui.isActive(Overlay));

    // The user's move: the counts follow the board and the opponent thinks.
    ASSERT_TRUE(UntilMyMove());
    ASSERT_TRUE(Tap(FirstLegal(GridState::Black)));
    phone.step();
    // Black's first move adds one disc and turns one: 2 + 1 + 1 = 4 against 2 - 1 = 1.
    EXPECT_EQ(Text("MyState/Count"), "4枚");
    EXPECT_EQ(Text("OtherState/Count"), "1枚");
    ASSERT_TRUE(phone.stepUntil([&] { return Shown("OtherState/Thinking"); }, 100));
    EXPECT_TRUE(Shown("OtherState/Outline"));
}

TEST_F(HudTest, TheBotsRatingIsNeverShownAnOpponentsIs)
{
    struct Case {
        gamescene::GameMode mode;
        const char* uuid;
        float rate;
        const char* shown;
    };
    // Matchmaking gives the bot its account's rating, the placeholder every new account has.
    const Case cases[] = {
        {gamescene::GameMode::BotMatch, "BotUuid", UserData::Profile::DefaultRate, "----"},
        {gamescene::GameMode::Multi, "SomeoneUuid", 1612.0f, "1612"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.uuid);
        phone.run([&] {
            // Creates the settings directly, because StartGame passes -1 for both ratings. The
            // last two arguments are the user's rating, 1500, and the opponent's.
            Settings::GameSettings::Create(c.mode, c.uuid, "Other", GridState::White, QuickLevel(), 1500.0f, c.rate);
        });
        phone.loadScene("GameMain");
        phone.step();
        // The bot does have a rating in the settings, yet dashes are shown for it. A real
        // opponent's 1612.0 appears as a whole number.
        EXPECT_EQ(Text("OtherState/Rate"), c.shown);
        EXPECT_EQ(Text("MyState/Rate"), "1500");
    }
}

TEST_F(HudTest, RestartFromThePausePaneStartsThePracticeGameAgain)
{
    StartGame(gamescene::GameMode::Single, GridState::Black);
    ASSERT_TRUE(UntilMyMove());
    ASSERT_TRUE(Tap(FirstLegal(GridState::Black)));
    // Waits until a move has counted, so the turn, the record and the disc counts have all left
    // their starting values before the restart has to bring them back.
    ASSERT_TRUE(phone.stepUntil([&] { return Flow().Turn() > 1; }, 200));
    ASSERT_TRUE(UntilMyMove());
    ASSERT_TRUE(ui.tap(Pause));
    ASSERT_TRUE(ui.tap("Canvas/Hud/PausePane/Single/Restart")) << ui.lastRefusal();
    phone.step(2);
    EXPECT_FALSE(ui.isActive(Overlay));
    EXPECT_EQ(Flow().Turn(), 1);
    EXPECT_EQ(Flow().Recorder().RecordData().PutLogList().size(), 0u);
    EXPECT_EQ(Text("MyState/Count"), "2枚");
    EXPECT_EQ(Text("MyState/Time"), "5:00");
}

TEST_F(HudTest, ABotMatchOffersGiveUpOnlyOnTheUsersTurnAndLocksThePauseButtonAtTheEnd)
{
    // With the user as White the engine moves first, so the pane can be opened on the opponent's
    // turn straight away, when giving up must be refused.
    StartGame(gamescene::GameMode::BotMatch, GridState::White);
    phone.step();
    EXPECT_EQ(Text("OtherState/Name"), "Bot");
    EXPECT_EQ(Text("OtherState/Rate"), "----");
    EXPECT_FALSE(Shown("LevelLabel"));
    ASSERT_TRUE(ui.tap(Pause));
    EXPECT_TRUE(Shown("PausePane/Pvp"));
    EXPECT_FALSE(Shown("PausePane/Single"));
    EXPECT_TRUE(Shown("OtherState/Thinking")) << "the engine plays Black";
    EXPECT_FALSE(ui.tap("Canvas/Hud/PausePane/Pvp/GiveUp")) << "not on the opponent's turn";
    // The pane has to be closed before it can be opened again on the user's own turn, because the
    // pause button cannot be tapped beneath it.
    ASSERT_TRUE(ui.tap("Canvas/Hud/PausePane/Pvp/Resume"));

    ASSERT_TRUE(UntilMyMove());
    EXPECT_FALSE(Shown("OtherState/Thinking"));
    ASSERT_TRUE(ui.tap(Pause));
    ASSERT_TRUE(ui.tap("Canvas/Hud/PausePane/Pvp/GiveUp")) << ui.lastRefusal();
    // By the time of the upload the game is over, so the checks that follow describe the final
    // state: the pane is closed, the pause button is locked and no turn marks remain. The user was
    // White, which makes Black the winner.
    ASSERT_TRUE(StepUntilReal([&] { return calls->serverSend == 1; }));
    EXPECT_EQ(calls->winnerAtUpload, GridState::Black);
    EXPECT_FALSE(ui.isActive(Overlay));
    EXPECT_FALSE(ui.interactable(Pause));
    EXPECT_FALSE(Shown("OtherState/Thinking"));
    EXPECT_FALSE(Shown("MyState/Outline"));
}

}  // namespace
