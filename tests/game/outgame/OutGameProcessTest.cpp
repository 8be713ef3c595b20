/*
 * Checks what follows a finished game: the stars and level unlock a practice win leaves in the
 * solo record, the choice of ads helper, and the refusal of a mode the factory does not know. The
 * fixture tests run inside an app harness whose storage lies in a temporary folder, so saved
 * records and preferences are real but private to a test. Finished games come from seeded random
 * play, and the process under test is built from them by CreateOutGameProcessByMode. Effects are
 * then read back from the saved record, the preferences or the returned helper's type.
 */
#include "game/outgame/CreateOutGameProcessByMode.hpp"
#include "game/outgame/SingleOutGameProcess.hpp"
#include "game/result/PracticeStars.hpp"

#include "foundation/ArgumentErrors.hpp"
#include "foundation/PrefsKey.hpp"
#include "game/ads/CompositeAdsHelper.hpp"
#include "game/ads/RectangleAdsHelper.hpp"
#include "game/savedata/LoadDataContainer.hpp"
#include "platform/runtime/AppHarness.hpp"
#include "platform/services/PhoneServices.hpp"
#include "platform/storage/PhoneStorage.hpp"
#include "tests/support/RandomGame.hpp"
#include "tests/support/TempFolder.hpp"

#include <gtest/gtest.h>

using GameMain::GameProcess::OutGame::CreateOutGameProcessByMode;
using GameMain::GameProcess::OutGame::SingleOutGameProcess;
using GameMain::GameProcess::OutGame::StarsFor;
using Mode = Settings::GameSettings::GameMode;
using SettingData::AiLevel::AiMode;
using SettingData::AiLevel::AiParameter;

namespace {

class OutGameProcessTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::PhoneStorage::install(phone.context(), data.path());
        platform::PhoneServices::install(phone.context(), {});
    }
    platform::PreferencesStore& Prefs() { return platform::PhoneStorage::of(phone.context()).preferences(); }

    // A finished game whose winner relation to the user is `outcome` (1 won, 0 draw, -1 lost).
    static std::shared_ptr<PlayRecord::MatchRecorder> GameWith(int outcome, unsigned seed = 1)
    {
        // Tries seeds upwards until one fits, with no upper limit. The user's colour is known only
        // once the winner is, so the game is played again with it; this relies on the same seed
        // giving the same winner for either colour. With outcome -1 and Black winning, the user
        // becomes White.
        for (;; ++seed) {
            auto probe = testsupport::PlayRandomGame(seed, GridState::Black, "", "AI");
            const GridState winner = probe->RecordData().winnerColor();
            // Skips decisive games when a draw is wanted, and draws when a win or loss is wanted.
            if ((outcome == 0) != (winner == GridState::None)) continue;
            GridState me = GridState::Black;
            if (outcome == 1) me = winner;
            if (outcome == -1) me = testsupport::Opposite(winner);
            return testsupport::PlayRandomGame(seed, me, "", "AI");
        }
    }
    static int OwnDiscs(const PlayRecord::MatchRecorder& recorder)
    {
        int black = 0;
        int white = 0;
        recorder.RecordData().CountStoneAtEnd(black, white);
        return recorder.MyColor() == GridState::Black ? black : white;
    }

    // Declared before the phone, so the folder exists first and is destroyed last, after the
    // storage that uses it.
    testsupport::TempFolder data{"outgame"};
    platform::AppHarness phone;
};

TEST(SingleOutGameProcessStars, OwnDiscsGiveOneToThreeStars)
{
    // The pairs sit on both sides of each threshold: 43 to 44 and 54 to 55. Even 0 discs earn one
    // star.
    const std::vector<std::pair<int, int>> cases = {{0, 1}, {43, 1}, {44, 2}, {50, 2}, {54, 2}, {55, 3}, {64, 3}};
    for (const auto& [discs, stars] : cases) EXPECT_EQ(StarsFor(discs), stars) << discs;
}

TEST_F(OutGameProcessTest, APracticeWinUnlocksOnlyAtTheHighestLevelAndStarsNeverGoDown)
{
    struct Case {
        int opened;
        int level;
        int outcome;
        int starsBefore;  // -1: none
        int openedAfter;
        bool starsChange;
    };
    const std::vector<Case> cases = {
        {7, 7, 1, -1, 8, true},  // the highest open level: the next one opens
        {9, 3, 1, -1, 9, true},  // an older level: nothing opens, stars are earned
        {9, 3, 1, 3, 9, false},  // three stars stay three
        {100, 100, 1, -1, 100, true},  // the last level opens nothing
        {7, 7, 0, -1, 7, false},  // a draw changes nothing
        {7, 7, -1, -1, 7, false},  // a loss changes nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "opened " << c.opened << " level " << c.level << " outcome " << c.outcome);
        phone.run([&] {
            // Without this, the levels and stars saved by the previous case would carry over into
            // this one.
            std::filesystem::remove(data.path() / "SoloRecord.json");
            auto& record = LoadDataContainer::Create()->SoloRecord();
            record.OpenedLevel(c.opened);
            if (c.starsBefore > 0) record.AddStarLevel(c.level, c.starsBefore);
            record.SaveJson();

            const auto game = GameWith(c.outcome);
            auto process = CreateOutGameProcessByMode(Mode::Single, *game, AiParameter(c.level, 3, AiMode::A, 0, true));
            process->LocalProcess();

            // What the file holds is what the next visit of the title screen reads.
            auto& saved = LoadDataContainer::Create()->SoloRecord();
            EXPECT_EQ(saved.OpenedLevel(), c.openedAfter);
            // Where nothing changes, the expected value is the starting one, so -1 is also what a
            // level without stars must return.
            const int expected = c.starsChange ? StarsFor(OwnDiscs(*game)) : c.starsBefore;
            EXPECT_EQ(saved.GetStarLevel(c.level), expected);
        });
    }
}

TEST_F(OutGameProcessTest, EveryThirdGameAlsoGetsTheInterstitial)
{
    phone.run([&] {
        const auto game = GameWith(1);
        // Each call builds a new process, so the count towards the third game has to survive
        // outside it, in the preferences.
        const auto adsOfNextGame = [&] {
            return CreateOutGameProcessByMode(Mode::BotMatch, *game, AiParameter::Invalid())->SetUpAds();
        };
        std::vector<bool> composite;
        for (int i = 0; i < 6; ++i)
            composite.push_back(dynamic_cast<MobileAdsSupport::CompositeAdsHelper*>(adsOfNextGame().get()) != nullptr);
        EXPECT_EQ(composite, (std::vector<bool>{false, false, true, false, false, true}));
        // A counter already below zero must count as due: the next game gets the composite helper
        // and the key restarts at 2 instead of sinking further.
        Prefs().setInt(PrefsKey::RestViewInterstitialKey, -5);
        EXPECT_NE(dynamic_cast<MobileAdsSupport::CompositeAdsHelper*>(adsOfNextGame().get()), nullptr);
        EXPECT_EQ(Prefs().getInt(PrefsKey::RestViewInterstitialKey, 0), 2);
    });
}

TEST_F(OutGameProcessTest, AnUnknownModeIsRefused)
{
    phone.run([&] {
        EXPECT_THROW(CreateOutGameProcessByMode(static_cast<Mode>(7), *GameWith(1), AiParameter::Invalid()),
                     ArgumentOutOfRangeError);
    });
}

}  // namespace
