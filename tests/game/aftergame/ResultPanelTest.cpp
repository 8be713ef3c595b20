// The result panel: outcome and counts, the menus and their states, the board
// view, the rating animation, and the store-review cadence with its answers
// saved at once.
#include "AfterGameFixture.hpp"
#include "foundation/SceneNames.hpp"

#include "foundation/PrefsKey.hpp"
#include "game/outgame/CreateOutGameProcessByMode.hpp"
#include "game/outgame/SingleOutGameProcess.hpp"
#include "game/result/PracticeStars.hpp"
#include "game/review/ToReviewCounter.hpp"
#include "game/savedata/LoadDataContainer.hpp"
#include "game/viewgame/GaugeIncrementer.hpp"
#include "game/viewgame/RateView.hpp"
#include "platform/services/PhoneServices.hpp"
#include "platform/storage/PreferencesStore.hpp"
#include "platform/ui/Layout.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Theme.hpp"
#include "tests/support/RandomGame.hpp"

#include <algorithm>

namespace aftergame {
namespace {

// An ad helper whose Show answers as told and counts what the panel asks of it.
class ScriptedAds final : public MobileAdsSupport::IAdsHelper {
public:
    explicit ScriptedAds(bool showsInFull) : _shows(showsInFull) {}
    void Prepare() override {}
    // The answer is fixed for the helper's lifetime. The review tests below depend on it: true
    // leaves the banner up and the review count alone, while false makes the panel call Destroy
    // and count the game.
    bool Show() override
    {
        ++shows;
        return _shows;
    }
    void Destroy() override { ++destroys; }
    int shows = 0;
    int destroys = 0;

private:
    bool _shows;
};

// The winner is written over whatever the random play led to, so it need not agree with the discs
// on the final board. Tests therefore check the outcome against the winner and the counts against
// CountStoneAtEnd, never one from the other.
std::shared_ptr<PlayRecord::MatchRecorder> Game(unsigned seed, GridState myColor, GridState winner)
{
    auto game = testsupport::PlayRandomGame(seed, myColor, "", "AI:Level7");
    game->RecordData().winnerColor(winner);
    return game;
}

// Common ground for the panel tests: Practice sets the game settings, then ShowResult from the
// base fixture brings up the panel. The settings are one shared instance, so a test that shows
// several results calls Practice again before each.
class ResultPanelTest : public AfterGamePhone {
protected:
    void Practice(int level, GridState myColor = GridState::Black)
    {
        // The settings are created inside phone.run, as is the other work here that changes scenes
        // or shared data. The opponent's name is built from the level, and the next-level test
        // expects the same form back.
        phone.run([&] {
            Settings::GameSettings::Create(
                GameMode::Single, "", "AI:Level" + std::to_string(level), myColor,
                SettingData::AiLevel::AiParameter(level, 1, SettingData::AiLevel::AiMode::A, 0, false), -1, -1);
        });
    }
    // The trailing slash belongs to the prefix, so CardPath takes names without a leading one:
    // "Rate/After" becomes "Result/Display/Card/Rate/After".
    static constexpr const char* Card = "Result/Display/Card/";
    std::string CardPath(const std::string& rest) { return Card + rest; }
};

TEST_F(ResultPanelTest, OutcomesCountsAndTheNextLevelRule)
{
    struct Case {
        GridState myColor;
        GridState winner;
        int level;
        const char* shown;
        bool next;
    };
    // Next needs a win below level 100. The wins at 7 and 99 enable it, the win at 100 does not,
    // and neither does a loss or a draw at 7. Both colours appear, so that counts tied to Black
    // instead of to the user would fail.
    const Case cases[] = {
        {GridState::Black, GridState::Black, 7, "Win", true},  {GridState::White, GridState::Black, 7, "Lose", false},
        {GridState::White, GridState::None, 7, "Draw", false}, {GridState::White, GridState::White, 100, "Win", false},
        {GridState::Black, GridState::Black, 99, "Win", true},
    };
    for (const Case& c : cases) {
        Practice(c.level, c.myColor);
        const auto game = Game(21, c.myColor, c.winner);
        ShowResult(game, GameMode::Single, c.level);
        phone.step(2);
        // Checks all three outcome objects in every case, so one left active next to the right one
        // fails too.
        for (const char* outcome : {"Win", "Lose", "Draw"})
            EXPECT_EQ(ui.isActive(CardPath(outcome)), std::string(outcome) == c.shown) << outcome << " at " << c.shown;
        int black = 0;
        int white = 0;
        game->RecordData().CountStoneAtEnd(black, white);
        // The record counts by colour but the card shows mine and the other's, so the expected
        // pair is swapped when the user plays White.
        const bool iAmBlack = c.myColor == GridState::Black;
        EXPECT_EQ(ui.text(CardPath("MyCount")), std::to_string(iAmBlack ? black : white) + "枚");
        EXPECT_EQ(ui.text(CardPath("OtherCount")), std::to_string(iAmBlack ? white : black) + "枚");
        EXPECT_EQ(ui.sprite(CardPath("MyColor")).name(), iAmBlack ? "disc_black" : "disc_white");
        EXPECT_EQ(ui.interactable(CardPath("SingleMenu/Next")), c.next) << c.shown << " level " << c.level;
        EXPECT_TRUE(ui.isActive(CardPath("SingleMenu")));
        EXPECT_FALSE(ui.isActive(CardPath("PvpMenu")));
        EXPECT_FALSE(ui.isActive(CardPath("Rate")));
        // Stars come from the user's own disc count and only after a win; a loss or a draw expects
        // 0 however many discs the user has. The image shows them as a fill in thirds, so two
        // stars are a fill of about 0.667.
        const int stars =
            c.winner == c.myColor ? GameMain::GameProcess::OutGame::StarsFor(iAmBlack ? black : white) : 0;
        EXPECT_FLOAT_EQ(ui.widget<platform::Image>(CardPath("Practice/Stars/Full")).fillAmount(), stars / 3.0f);
        EXPECT_EQ(ui.text(CardPath("Practice/Level")), "Level " + std::to_string(c.level));
    }
}

TEST_F(ResultPanelTest, TheUnlockLineShowsOnlyAfterTheWinThatOpenedTheLevel)
{
    struct Case {
        int opened;
        int level;
        GridState winner;  // the user plays Black
        const char* unlock;  // empty: no line
    };
    // The line needs three things together: a win, at the highest opened level, with a level above
    // it. Each row after the first breaks one of them: level 2 is open already, the game is lost,
    // or 100 has no successor.
    const Case cases[] = {
        {1, 1, GridState::Black, "Level 2 が解放されました"},
        {2, 1, GridState::Black, ""},  // won again with level 2 open already
        {5, 5, GridState::White, ""},
        {100, 100, GridState::Black, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "opened " << c.opened << " level " << c.level);
        Practice(c.level);
        const auto game = Game(21, GridState::Black, c.winner);
        phone.run([&] {
            // Each row starts from its own record. The file goes before the container is created,
            // so a level opened and saved by the row before cannot carry over into this one.
            std::filesystem::remove(data.path() / "data" / "SoloRecord.json");
            auto& record = LoadDataContainer::Create()->SoloRecord();
            record.OpenedLevel(c.opened);
            record.SaveJson();
            DataContainer::RecordDataContainerSingleton::Create(game);
            phone.scenes().loadScene(SceneNames::ViewGame);
        });
        // The scene must be in place before the next block, which dereferences what getSceneByName
        // returns.
        phone.step();
        phone.run([&] {
            // As the game scene does it: the after-game work, then the result.
            auto process = GameMain::GameProcess::OutGame::CreateOutGameProcessByMode(
                GameMode::Single, *game,
                SettingData::AiLevel::AiParameter(c.level, 1, SettingData::AiLevel::AiMode::A, 0, false));
            // The after-game work runs before the result is applied: it is what can open a level,
            // and the panel's line tells of that.
            process->LocalProcess();
            process->ApplyResult(ViewGame::HandOverFinishedGame(*phone.scenes().getSceneByName(SceneNames::ViewGame),
                                                                game, nullptr, -1.0f, false));
        });
        phone.step(2);
        // A row without a line expects the object hidden and its text empty, so no words from
        // elsewhere remain in it.
        EXPECT_EQ(ui.isActive(CardPath("Practice/Unlock")), *c.unlock != '\0');
        EXPECT_EQ(ui.text(CardPath("Practice/Unlock")), c.unlock);
    }
}

TEST_F(ResultPanelTest, NextLevelAtTheLastLevelStartsItAgainAndOtherwiseTheNext)
{
    // 41 leads to 42, while 100 stays at 100. The user plays White in both rows, to show that the
    // colour is carried over into the new settings.
    for (const auto& [level, next] : {std::pair{100, 100}, std::pair{41, 42}}) {
        Practice(level, GridState::White);
        ShowResult(Game(4, GridState::White, GridState::White), GameMode::Single, level);
        phone.step();
        // Called on the presenter and not through the button, because Next cannot be pressed after
        // a win at level 100, as the outcomes test shows.
        phone.run([&] { phone.scenes().findObjectOfType<Result::ResultPresenter>(true)->GoNextLevel(); });
        // Read again after the call, since the settings of the next game are what is checked, not
        // the ones Practice created.
        const auto settings = phone.run([] { return Settings::GameSettings::Instance(); });
        EXPECT_EQ(settings->AiParam().level(), next);
        EXPECT_EQ(settings->OtherName(), "AI:Level" + std::to_string(next));
        EXPECT_EQ(settings->MyColor(), GridState::White);
        EXPECT_EQ(settings->Mode(), GameMode::Single);
        // Waits for both halves of the change: the game scene is there and the result's scene is
        // gone.
        EXPECT_TRUE(StepUntil([&] { return SceneLoaded("GameMain") && !SceneLoaded("ViewGame"); }));
        // Leaves the game scene, so that the second row does not begin on top of the game started
        // by the first.
        phone.run([&] { phone.scenes().loadScene(SceneNames::LevelSelect); });
        phone.step(2);
    }
}

TEST_F(ResultPanelTest, BoardViewHidesPanelControlsAndAdsUntilATapOnTheBoard)
{
    Practice(3);
    const auto game = Game(8, GridState::Black, GridState::Black);
    auto ads = std::make_shared<ScriptedAds>(true);
    ShowResult(game, GameMode::Single, 3, ads);
    phone.step(2);
    // The running total of Show calls is checked at each return to the panel: 1 at first, 2 and 3
    // after the two board views, 4 after the replay. A missing or doubled call shows up at the
    // step that caused it.
    EXPECT_EQ(ads->shows, 1);
    EXPECT_FALSE(ui.isActive("Result/BoardView"));
    // Makes sure the replay's heading is there to begin with; without this the later check that it
    // is gone could pass for the wrong reason.
    EXPECT_EQ(ui.text("Canvas/Controls/Title"), "リプレイ");
    // tap works here two frames after the result appears, a time at which tapOnScreen is still
    // stopped by the menu guard (see TheMenusTakeTapsOnceTheirGaugeIsFull). Taps on the board's
    // own guard use tapOnScreen, so they also prove that nothing covers it.
    ASSERT_TRUE(ui.tap(CardPath("SingleMenu/Board"))) << ui.lastRefusal();
    phone.step();
    EXPECT_FALSE(ui.isActive("Result/Display"));
    EXPECT_FALSE(ui.isActive("Canvas/Controls"));
    EXPECT_EQ(ads->destroys, 1);
    // The expected position is worked out from the move list, with the number of moves as the
    // turn, so the board must show the end of the game.
    EXPECT_EQ(
        Shown(),
        RulesPosition(game->RecordData().GetPutGridArray(), static_cast<int>(game->RecordData().PutLogList().size())));
    // The board view says what it shows, in place of the replay's heading.
    const auto texts = ui.visibleTexts();
    EXPECT_NE(std::find(texts.begin(), texts.end(), "最終盤面"), texts.end());
    EXPECT_EQ(std::find(texts.begin(), texts.end(), "リプレイ"), texts.end());
    ASSERT_TRUE(ui.tapOnScreen("Result/BoardView/InputGuard")) << ui.lastRefusal();
    phone.step();
    EXPECT_FALSE(ui.isActive("Result/BoardView"));
    EXPECT_TRUE(ui.isActive("Result/Display"));
    EXPECT_TRUE(ui.isActive("Canvas/Controls"));
    EXPECT_EQ(ads->shows, 2);
    // Open again: the same pane, and the same tap back.
    ASSERT_TRUE(ui.tap(CardPath("SingleMenu/Board"))) << ui.lastRefusal();
    phone.step();
    EXPECT_TRUE(ui.isActive("Result/BoardView/Heading"));
    ASSERT_TRUE(ui.tapOnScreen("Result/BoardView/InputGuard")) << ui.lastRefusal();
    phone.step();
    EXPECT_FALSE(ui.isActive("Result/BoardView"));
    EXPECT_TRUE(ui.isActive("Result/Display"));
    EXPECT_EQ(ads->shows, 3);

    // The replay hides the panel, starts from the first move and its return brings the panel back.
    ASSERT_TRUE(ui.tap(CardPath("SingleMenu/Replay")));
    phone.step();
    // Here the whole Result object is inactive, whereas the board view hides only its Display and
    // keeps its own pane, also under Result, visible.
    EXPECT_FALSE(ui.isActive("Result"));
    EXPECT_EQ(ui.text("Canvas/Controls/Turn"), "0");
    ASSERT_TRUE(ui.tap("Canvas/Controls/Return")) << ui.lastRefusal();
    phone.step();
    EXPECT_TRUE(ui.isActive("Result/Display"));
    EXPECT_EQ(ads->shows, 4);

    // Level select locks the menu at once, so a second tap cannot start another load.
    ASSERT_TRUE(ui.tap(CardPath("SingleMenu/LevelSelect")));
    // No frame is stepped between the tap and this check, so the lock has to happen while the tap
    // itself is handled.
    EXPECT_FALSE(ui.interactable(CardPath("SingleMenu/Retry")));
    EXPECT_TRUE(StepUntil([&] { return SceneLoaded("LevelSelect"); }));
}

TEST(GaugeIncrementerTest, TheFillRunsToFullOverItsTimeAndFiresOnce)
{
    platform::AppHarness phone;  // 60 frames a second
    int fired = 0;
    phone.registerScene("Gauge", [&fired](platform::Scene& scene) {
        auto& object = scene.createObject("Gauge");
        auto& image = object.addComponent<platform::Image>();
        // Starts away from zero, so the check for an empty gauge below proves that the fill was
        // reset and was not merely never set.
        image.setFillAmount(0.7f);
        object.addComponent<Result::ButtonState::GaugeIncrementer>().SetSceneData(image, 0.5f, [&fired] { ++fired; });
    });
    phone.loadScene("Gauge");
    platform::UiDriver ui(phone.context());
    auto fill = [&] { return ui.widget<platform::Image>("Gauge").fillAmount(); };
    EXPECT_FLOAT_EQ(fill(), 0.0f) << "empty from its creation";
    // The frames add up over the rows. Half a second is 30 frames: after 6 the fill is 6/30 = 0.2,
    // after 15 it is 0.5, after 29 it is 29/30 with nothing fired yet, and frame 30 fills it and
    // fires. The last row runs 60 frames more to show that neither changes again.
    const struct {
        int frames;  // since the last row
        float fill;
        int fired;
    } rows[] = {{6, 0.2f, 0}, {9, 0.5f, 0}, {14, 29.0f / 30.0f, 0}, {1, 1.0f, 1}, {60, 1.0f, 1}};
    for (const auto& row : rows) {
        phone.step(row.frames);
        EXPECT_NEAR(fill(), row.fill, 1e-4f) << row.frames;
        EXPECT_EQ(fired, row.fired) << row.frames;
    }
}

TEST_F(ResultPanelTest, TheMenusTakeTapsOnceTheirGaugeIsFull)
{
    Practice(5);
    ShowResult(Game(3, GridState::Black, GridState::White), GameMode::Single, 5);
    phone.step();
    const std::string retry = CardPath("SingleMenu/Retry");
    EXPECT_FALSE(ui.tapOnScreen(retry)) << "a tap in the first moments lands on the guard";
    EXPECT_TRUE(ui.isActive(CardPath("MenuGuard")));
    // The wait is bounded at 40 frames, so a guard that stays up fails the test instead of hanging
    // it.
    EXPECT_TRUE(StepUntil([&] { return !ui.isActive(CardPath("MenuGuard")); }, 40));
    EXPECT_FLOAT_EQ(ui.widget<platform::Image>(CardPath("MenuGuard/Gauge")).fillAmount(), 1.0f);
    // The same call on the same button that was refused above, so only the guard's going can
    // explain the different answer.
    ASSERT_TRUE(ui.tapOnScreen(retry)) << ui.lastRefusal();
    EXPECT_TRUE(StepUntil([&] { return SceneLoaded("GameMain"); }));
}

TEST_F(ResultPanelTest, RatingChangeAnimatesToTheNewRating)
{
    struct Case {
        float before;
        float after;
        const char* change;  // empty: no change shown
        const char* end;
        float scale;
    };
    // The change is the difference of the rounded ratings. 1500.4 and 1499.6 both round to 1500,
    // so nothing is shown; -3.5 rounds to -4, and 12 - (-4) gives +16, where rounding up to -3
    // would give +15. A rating after of -1 stands for unknown and shows dashes without a change. A
    // gain ends enlarged, a loss reduced.
    const Case cases[] = {
        {1500.0f, 1516.0f, "+16", "1516", 1.3f}, {1500.0f, 1488.0f, "-12", "1488", 0.8f},
        {1500.4f, 1499.6f, "", "1500", 1.0f},    {1500.0f, -1.0f, "", "----", 1.0f},
        {-3.5f, 12.0f, "+16", "12", 1.3f},
    };
    for (const Case& c : cases) {
        // Loads the scene anew for each row, because a finished animation leaves its scale on the
        // text. The view pointer is looked up again for the same reason: it belongs to the scene
        // just loaded.
        phone.run([&] { phone.scenes().loadScene(SceneNames::ViewGame); });
        phone.step(2);
        auto* view = phone.scenes().findObjectOfType<Result::View::RateView>(true);
        ASSERT_NE(view, nullptr);
        phone.run([&] {
            // No result was applied to this scene, so the panel and its rating part are activated
            // by hand before Output is called.
            ui.get("Result").setActive(true);
            ui.get("Result/Display/Card/Rate").setActive(true);
            view->Output(c.before, c.after);
        });
        const std::string path = CardPath("Rate/");
        EXPECT_EQ(ui.text(path + "Before"),
                  Result::View::RateView::Format(Result::View::RateView::RoundRate(c.before)));
        // Without a change there is nothing to animate: the final text is in place as soon as
        // Output returns, with no frame stepped.
        if (*c.change == '\0') {
            EXPECT_EQ(ui.text(path + "After"), c.end);
            EXPECT_FALSE(ui.isActive(path + "Change"));
            EXPECT_FALSE(view->Animating());
            continue;
        }
        // Before the texts appear the new rating still shows the old one.
        EXPECT_EQ(ui.text(path + "After"), ui.text(path + "Before"));
        // Lays out the tree before measuring, so the rectangle reflects the current text and
        // scale. The centre is taken in world coordinates, which lets the values before and after
        // the scaling be compared.
        const auto centreOfAfter = [&] {
            return phone.run([&] {
                platform::layoutTree(phone.context());
                return platform::worldRectOf(ui.get(path + "After")).center();
            });
        };
        const platform::Vector2 centre = centreOfAfter();
        // The three waits add up to 600, 1500 and 2300 ms: the change is visible at the first, the
        // number still counting at the second, and everything settled at the third.
        phone.runFor(std::chrono::milliseconds(600));
        EXPECT_TRUE(ui.isActive(path + "Change"));
        EXPECT_EQ(ui.text(path + "Change"), c.change);
        const platform::Color changeColour = ui.widget<platform::Text>(path + "Change").color();
        const platform::Color expected = *c.change == '+' ? platform::theme::win : platform::theme::lose;
        // Only red, green and blue are compared; the alpha is left open.
        EXPECT_TRUE(changeColour.r == expected.r && changeColour.g == expected.g && changeColour.b == expected.b)
            << c.change << " in the colour of its outcome";
        phone.runFor(std::chrono::milliseconds(900));
        const std::string midway = ui.text(path + "After");
        EXPECT_NE(midway, c.end) << "the count runs for a second";
        phone.runFor(std::chrono::milliseconds(800));
        EXPECT_EQ(ui.text(path + "After"), c.end);
        EXPECT_FALSE(ui.isActive(path + "Change"));
        // The scale is still there after the change text has gone and the animation has ended, so
        // it is part of the final look.
        EXPECT_NEAR(platform::rectOf(ui.get(path + "After")).scale.x, c.scale, 1e-4);
        const platform::Vector2 centreAtEnd = centreOfAfter();
        EXPECT_NEAR(centreAtEnd.x, centre.x, 0.5f) << "scaled about its centre";
        EXPECT_NEAR(centreAtEnd.y, centre.y, 0.5f) << "scaled about its centre";
        EXPECT_FALSE(view->Animating());
    }
}

TEST_F(ResultPanelTest, MatchMenuShowsForOnlineModes)
{
    phone.run([&] {
        Settings::GameSettings::Create(GameMode::BotMatch, "BotUuid", "Bot", GridState::White,
                                       SettingData::AiLevel::AiParameter::Invalid(), 1500, 1500);
    });
    // The user plays White and Black wins, hence Lose below. There is no practice level in this
    // mode, so -1 is passed for it.
    ShowResult(Game(2, GridState::White, GridState::Black), GameMode::BotMatch, -1);
    phone.step(3);
    EXPECT_TRUE(ui.isActive(CardPath("PvpMenu")));
    EXPECT_FALSE(ui.isActive(CardPath("SingleMenu")));
    EXPECT_TRUE(ui.isActive(CardPath("Lose")));
    // No server here: the rating after is unknown.
    EXPECT_TRUE(StepUntil([&] { return ui.text(CardPath("Rate/After")) == "----"; }));
    // The rating before stays readable even though the one after is unknown.
    EXPECT_EQ(ui.text(CardPath("Rate/Before")), "1500");
}

// Drives whole results through the panel and watches two things: the count as saved on disk and
// the native dialog. The count lives in the preferences, so it carries over from one Result call
// to the next within a test.
class ReviewCadenceTest : public ResultPanelTest {
protected:
    // One finished practice game's result; the ads either show in full or lack their due interstitial.
    std::shared_ptr<ScriptedAds> Result(bool won, bool adsShown)
    {
        Practice(5);
        auto ads = std::make_shared<ScriptedAds>(adsShown);
        ShowResult(Game(13, GridState::Black, won ? GridState::Black : GridState::White), GameMode::Single, 5, ads);
        phone.step(3);
        return ads;
    }
    platform::StandInNativeDialog& Dialog() { return platform::PhoneServices::of(phone.context()).dialogStandIn(); }
    // The counter as the preferences file on disk holds it (not the store's memory).
    int SavedCount()
    {
        // A second store on the same folder has to read the file, so a value that was set but not
        // yet saved is not seen. A missing key also reads as 0.
        platform::PreferencesStore fresh(platform::PhoneStorage::of(phone.context()).dataFolder().root(), nullptr);
        return fresh.getInt(PrefsKey::ToReviewPlayCountKey, 0);
    }
    // Waits up to 200 ms before answering no, which gives a late dialog the chance to appear and
    // fail the test.
    bool PromptShown() { return Dialog().waitForDialog(std::chrono::milliseconds(200)).has_value(); }
};

TEST_F(ReviewCadenceTest, OnlyGamesWithoutTheirInterstitialCountAndTheThirdWonOneAsks)
{
    // Four games are more than the three that lead to a request, so the count staying at 0 shows
    // that games with their interstitial are left out altogether.
    for (int i = 0; i < 4; ++i) {
        auto ads = Result(true, true);
        EXPECT_EQ(ads->destroys, 0);
    }
    EXPECT_EQ(SavedCount(), 0);
    EXPECT_FALSE(PromptShown());

    auto missing = Result(true, false);
    EXPECT_EQ(missing->destroys, 1) << "the banner just shown is hidden again";
    // Lost games count as well: one win and two losses bring the count to 3, the maximum. Only the
    // asking waits for a win.
    Result(false, false);
    EXPECT_EQ(SavedCount(), 2);
    Result(false, false);
    EXPECT_EQ(SavedCount(), 3);
    EXPECT_FALSE(PromptShown()) << "a lost game never asks";

    // The count is already at its maximum, so this first win after the losses asks at once.
    Result(true, false);
    const auto shown = Dialog().waitForDialog();
    ASSERT_TRUE(shown.has_value());
    EXPECT_EQ(shown->title, "☆レビューのお願い☆");
    EXPECT_EQ(shown->positiveText, "レビューで応援");
    EXPECT_EQ(shown->negativeText, std::optional<std::string>("絶対にしない"));
    EXPECT_EQ(shown->neutralText, std::optional<std::string>("後で"));
    EXPECT_FALSE(shown->cancelable);
    ASSERT_TRUE(Dialog().pressNeutral());
    EXPECT_TRUE(StepUntil([&] { return SavedCount() == 0; }, 60)) << "later counts again from 0, saved at once";

    // After "later" the full distance applies again: wins one and two stay silent and the third
    // asks.
    Result(true, false);
    Result(true, false);
    EXPECT_FALSE(PromptShown());
    Result(true, false);
    ASSERT_TRUE(Dialog().waitForDialog().has_value());
    ASSERT_TRUE(Dialog().pressNegative());
    EXPECT_TRUE(StepUntil([&] { return SavedCount() == -1; }, 60)) << "never is saved at once";

    // Again more games than the three needed; -1 is not counted up, so the request never comes
    // back.
    for (int i = 0; i < 4; ++i) Result(true, false);
    EXPECT_FALSE(PromptShown());
    EXPECT_EQ(SavedCount(), -1);
}

TEST_F(ReviewCadenceTest, ReviewNowOpensTheStorePageAndNeverAsksAgain)
{
    phone.run([&] {
        // 5 is above the maximum, so a single won game is enough to ask.
        Prefs().setInt(PrefsKey::ToReviewPlayCountKey, 5);
        Prefs().save();
    });
    Result(true, false);
    ASSERT_TRUE(Dialog().waitForDialog().has_value());
    ASSERT_TRUE(Dialog().pressPositive());
    // Accepting stores the same -1 as refusing for good, so both answers end the requests.
    EXPECT_TRUE(StepUntil([&] { return SavedCount() == -1; }, 60));
    const auto& urls = phone.context().app().openedUrls();
    ASSERT_EQ(urls.size(), 1u);
    EXPECT_EQ(urls[0], "market://details?id=" + phone.context().app().identifier());
}

TEST(ToReviewCounterTest, StoredValuesAndTheMaximum)
{
    testsupport::TempFolder data("review");
    platform::AppHarness phone;
    // The storage is installed before the loop, because PhoneStorage::current() is used in every
    // row.
    platform::PhoneStorage::install(phone.context(), data.path(), OSTREL_RESOURCE_DIR);
    struct Case {
        int stored;
        bool first;
        int after;
    };
    // With a maximum of 3, CountUp answers whether the maximum is reached: 0 becomes 1 and says
    // no, 2 becomes 3 and says yes, 3 stays and says yes again, 5 is brought down to 3, and -1
    // stays untouched and says no. No row ends at 0, so the default of getInt cannot hide a lost
    // value.
    for (const Case c :
         {Case{-1, false, -1}, Case{5, true, 3}, Case{0, false, 1}, Case{2, true, 3}, Case{3, true, 3}}) {
        phone.run([&] {
            platform::PhoneStorage::current().preferences().setInt("review", c.stored);
            AppReview::ToReviewCounter counter("review", 3);
            EXPECT_EQ(counter.CountUp(), c.first) << c.stored;
            EXPECT_EQ(platform::PhoneStorage::current().preferences().getInt("review", 0), c.after) << c.stored;
        });
    }
}

}  // namespace
}  // namespace aftergame
