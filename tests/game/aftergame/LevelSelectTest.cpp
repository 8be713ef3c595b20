// The practice level select: pages of 12 levels, locks and stars from the
// practice progress, the remembered page (a stored page outside the pages
// opens page 0), the page slide and the start of a level.
#include "AfterGameFixture.hpp"
#include "foundation/SceneNames.hpp"

#include "foundation/PrefsKey.hpp"
#include "game/levelselect/LevelSelectTerminal.hpp"
#include "game/savedata/LoadDataContainer.hpp"
#include "platform/storage/PreferencesStore.hpp"
#include "platform/ui/RectTransform.hpp"

namespace aftergame {
namespace {

// Each test fixes what the level select finds when it starts, then drives it by taps and counted
// frames. Open puts the page and the progress in place before the scene loads, and the checks read
// the result from three places: the drawn tiles, the page the live terminal holds and the page
// kept on disk. Most tests begin with Open; the last one loads the scene itself because it must
// act before a frame has run.
class LevelSelectTest : public AfterGamePhone {
protected:
    // The page and the progress have to be written before loadScene, since the scene takes its
    // first page and its locks from them. A test may call this several times to start the scene
    // again with another stored page.
    void Open(int storedPage, int openedLevel = 1, std::vector<std::pair<int, int>> stars = {})
    {
        phone.run([&] {
            Prefs().setInt(PrefsKey::SelectedPracticeIndexKey, storedPage);
            Prefs().save();
            auto& record = LoadDataContainer::Instance()->SoloRecord();
            record.OpenedLevel(openedLevel);
            for (const auto& [level, count] : stars) record.AddStarLevel(level, count);
            phone.scenes().loadScene(SceneNames::LevelSelect);
        });
        phone.step(2);
    }
    static std::string Slot(int i) { return "Canvas/Pane/Button" + std::to_string(i); }
    // Reads through a second store opened on the same folder, so a page held only in the running
    // store's memory would not count as saved. The fallback -100 is a page no test stores, so a
    // missing key fails the comparison.
    int SavedPage()
    {
        platform::PreferencesStore fresh(platform::PhoneStorage::of(phone.context()).dataFolder().root(), nullptr);
        return fresh.getInt(PrefsKey::SelectedPracticeIndexKey, -100);
    }
    int ShownPage()
    {
        return phone.run([] { return Practice::LevelSelect::LevelSelectTerminal::instance()->NowPage(); });
    }
};

TEST_F(LevelSelectTest, StoredPagesOutsideThePagesOpenPageZero)
{
    // 100 levels in pages of 12 give pages 0 to 8, so 9 is the first index past the end. Page 4 is
    // the valid case and must survive.
    for (const auto& [stored, shown] : {std::pair{12, 0}, std::pair{-3, 0}, std::pair{9, 0}, std::pair{4, 4}}) {
        Open(stored);
        EXPECT_EQ(ShownPage(), shown) << stored;
        // Page 4 begins at 4 * 12 + 1 = 49. That level is still locked here, yet its Open label
        // must carry the number too.
        EXPECT_EQ(ui.text("Canvas/Pane/Button0/Open/Number"), std::to_string(shown * 12 + 1));
        EXPECT_EQ(SavedPage(), stored == shown ? stored : 0) << "a bad page is replaced on disk";
    }
}

TEST_F(LevelSelectTest, LocksAndStarsFollowThePracticeProgress)
{
    Open(0, 5, {{1, 3}, {2, 2}, {4, 1}});
    for (int i = 0; i < 12; ++i) {
        // Slot i on page 0 holds level i + 1, so with level 5 opened slots 0 to 4 are open and
        // slot 5 is the first locked one.
        const bool open = i < 5;
        EXPECT_EQ(ui.isActive(Slot(i) + "/Open"), open) << i;
        EXPECT_EQ(ui.isActive(Slot(i) + "/Locked"), !open) << i;
        EXPECT_EQ(ui.text(Slot(i) + (open ? "/Open/Number" : "/Locked/Number")), std::to_string(i + 1));
    }
    // The fill is stars / 3 for levels 1 to 5; levels 3 and 5 were given no stars and stay at 0.
    const float expected[] = {1.0f, 2.0f / 3.0f, 0.0f, 1.0f / 3.0f, 0.0f};
    for (int i = 0; i < 5; ++i)
        EXPECT_FLOAT_EQ(ui.widget<platform::Image>(Slot(i) + "/Open/Stars/Full").fillAmount(), expected[i]) << i;
    // A locked level cannot be tapped.
    EXPECT_FALSE(ui.tap(Slot(5) + "/Open"));
    EXPECT_FALSE(ui.interactable("Canvas/Prev"));
    EXPECT_TRUE(ui.interactable("Canvas/Next"));
    EXPECT_EQ(ui.text("Canvas/Page"), "1 / 9");
}

TEST_F(LevelSelectTest, TheLastPageShowsLevels97To100)
{
    Open(8, 100);
    // Page 8 starts at 8 * 12 + 1 = 97, so only slots 0 to 3 have a level and the other eight are
    // hidden.
    for (int i = 0; i < 12; ++i) EXPECT_EQ(ui.isActive(Slot(i)), i < 4) << i;
    EXPECT_EQ(ui.text(Slot(3) + "/Open/Number"), "100");
    EXPECT_FALSE(ui.interactable("Canvas/Next"));
    EXPECT_TRUE(ui.interactable("Canvas/Prev"));
}

TEST_F(LevelSelectTest, PagesSlideOneAtATimeAndAreRemembered)
{
    Open(0, 30);
    // Taken before the first tap, because the slide is checked as an offset from this resting
    // place.
    const float home = platform::rectOf(ui.get("Canvas/Pane")).anchoredPosition.x;
    ASSERT_TRUE(ui.tap("Canvas/Next"));
    ASSERT_TRUE(ui.tap("Canvas/Next")) << "the second tap lands but is ignored while the pane moves";
    // The page number and its saved copy change at the tap, before the pane has finished moving. A
    // second tap that counted would give 2.
    EXPECT_EQ(ShownPage(), 1);
    EXPECT_EQ(SavedPage(), 1);
    // Half way the pane is a screen width out and the old page still shows.
    phone.step(14);
    EXPECT_FLOAT_EQ(platform::rectOf(ui.get("Canvas/Pane")).anchoredPosition.x, home - 1080.0f);
    EXPECT_EQ(ui.text("Canvas/Pane/Button0/Open/Number"), "1");
    // The tiles change on the 15th frame, once the pane is out; page 1 starts at 12 + 1 = 13.
    phone.step(1);
    EXPECT_EQ(ui.text("Canvas/Pane/Button0/Open/Number"), "13");
    phone.step(20);
    EXPECT_FLOAT_EQ(platform::rectOf(ui.get("Canvas/Pane")).anchoredPosition.x, home);
    EXPECT_EQ(ShownPage(), 1);

    ASSERT_TRUE(ui.tap("Canvas/Next"));
    // The slide above was over within 35 frames, so 40 leave the pane at rest and the next tap is
    // not ignored. The page goes from 1 to 2 and back to 1.
    phone.step(40);
    ASSERT_TRUE(ui.tap("Canvas/Prev"));
    phone.step(40);
    EXPECT_EQ(ShownPage(), 1);
    EXPECT_EQ(ui.text("Canvas/Page"), "2 / 9");

    // Back in the scene later: the same page.
    phone.run([&] { phone.scenes().loadScene(SceneNames::ViewGame); });
    phone.step(2);
    phone.run([&] { phone.scenes().loadScene(SceneNames::LevelSelect); });
    phone.step(2);
    EXPECT_EQ(ShownPage(), 1);
    EXPECT_EQ(ui.text("Canvas/Pane/Button0/Open/Number"), "13");
}

TEST_F(LevelSelectTest, StartingALevelCreatesThePracticeGameInTheChosenColour)
{
    Open(8, 100);
    ASSERT_TRUE(ui.tap("Canvas/ColorRow/Color"));
    EXPECT_EQ(ui.sprite("Canvas/ColorRow/Color/Disc").name(), "disc_white");
    ASSERT_TRUE(ui.tap(Slot(3) + "/Open")) << ui.lastRefusal();
    const auto settings = phone.run([] { return Settings::GameSettings::Instance(); });
    EXPECT_EQ(settings->Mode(), GameMode::Single);
    EXPECT_EQ(settings->OtherName(), "AI:Level100");
    EXPECT_EQ(settings->OtherUuid(), "");
    EXPECT_EQ(settings->MyColor(), GridState::White);
    EXPECT_EQ(settings->AiParam().level(), 100);
    EXPECT_EQ(settings->BeforeRate(), -1.0f);
    EXPECT_EQ(settings->OtherBeforeRate(), -1.0f);
    // Waits for both halves of the change, the game loaded and the level select gone, as either
    // alone could hold midway.
    EXPECT_TRUE(StepUntil([&] { return SceneLoaded("GameMain") && !SceneLoaded("LevelSelect"); }));
    // The colour is Black again the next time the scene starts.
    phone.run([&] { phone.scenes().loadScene(SceneNames::LevelSelect); });
    phone.step(2);
    EXPECT_EQ(ui.sprite("Canvas/ColorRow/Color/Disc").name(), "disc_black");
}

TEST_F(LevelSelectTest, ATapInTheSceneFirstFrameStartsTheLevelItShows)
{
    // The objects exist but no frame has started them yet: the tiles already show their levels.
    phone.loadScene(SceneNames::LevelSelect);
    EXPECT_EQ(ui.text(Slot(0) + "/Open/Number"), "1");
    // No step may come between the load and this tap, or the test would no longer cover the first
    // frame.
    ASSERT_TRUE(ui.tap(Slot(0) + "/Open")) << ui.lastRefusal();
    EXPECT_EQ(phone.run([] { return Settings::GameSettings::Instance()->OtherName(); }), "AI:Level1");
}

}  // namespace
}  // namespace aftergame
