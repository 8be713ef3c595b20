// The bot opponent's game-start record (colour, depth within the user's band)
// and its game load, on one phone.
#include "foundation/LoadScreenController.hpp"
#include "foundation/PrefsKey.hpp"
#include "foundation/RandomGenerator.hpp"
#include "foundation/SceneNames.hpp"
#include "foundation/SharedUi.hpp"
#include "game/hud/UiManage.hpp"
#include "game/matching/process/BotMatchProcess.hpp"
#include "game/savedata/PlayerRecordSaveData.hpp"
#include "game/settings/GameSettings.hpp"
#include "platform/runtime/AppHarness.hpp"
#include "platform/runtime/Scene.hpp"
#include "platform/runtime/SceneManager.hpp"
#include "platform/runtime/SceneObject.hpp"
#include "platform/storage/PhoneStorage.hpp"
#include "tests/support/TempFolder.hpp"

#include "ScriptedRandom.hpp"

#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <memory>
#include <vector>

namespace {

using Matching::BotMatchProcess;
using Matching::BotDepth::BotDepthLimitTable;
using Matching::BotDepth::BotPercentElement;
using Matching::BotDepth::BotPercentSettings;
using SettingData::AiLevel::AiMode;
using Settings::GameSettings;

using matchingtest::ScriptedRandom;

// The weights add up to 20 over all depths and to 18 up to depth 5. The scripted depth draws below
// are worked out from the latter.
const std::vector<BotPercentElement> Preset{{2, 9}, {3, 4}, {4, 3}, {5, 2}, {6, 1}, {7, 1}};

// Keeps the weights fixed and varies the rating bands, so a test's expected depths depend on its
// rows alone.
BotPercentSettings WithBands(std::vector<Matching::BotDepth::BotDepthLimitTableElement> rows)
{
    return BotPercentSettings(Preset, BotDepthLimitTable(std::move(rows)));
}

// Runs the bot's process on one phone with no server. The scenes are bare ones, just enough for a
// load to have somewhere to leave and somewhere to arrive.
class BotMatchProcessTest : public ::testing::Test {
protected:
    // Storage goes in first because the tests save and delete the cached rating through it. The
    // folder's path is already usable here, since that member is declared before the phone.
    BotMatchProcessTest()
    {
        platform::PhoneStorage::install(phone.context(), data.path());
        phone.registerScene("Shared", GenericUIParts::BuildSharedUi);
        phone.registerScene(SceneNames::Matching, [](platform::Scene& scene) { scene.createObject("Manager"); });
        phone.registerScene(SceneNames::GameMain, [](platform::Scene& scene) {
            scene.createObject("Hud").addComponent<GameMain::UI::UiManage>();
        });
    }

    // Saves the rating through the game's own save data, so the process finds it in the form the
    // game writes. It runs inside the phone because the save goes to the current phone's storage.
    void StoreMyRating(float rate)
    {
        phone.run([&] {
            SaveData::PlayerRecordSaveData::SaveMyStatus(
                SaveData::PlayerRecordSaveData(3, 4, 1, rate).ConvertToUserData("me", "Me"));
        });
    }
    // The process returns nothing itself: it publishes the record as the phone's current
    // GameSettings. Reading that back in the same run gives the record just made, and the shared
    // pointer keeps it alive for the caller's checks.
    std::shared_ptr<const GameSettings> Settle(BotMatchProcess& process)
    {
        return phone.run([&] {
            process.MakeGameSettings(BotMatchProcess::BotName);
            return GameSettings::Instance();
        });
    }

    // Declared before the phone so that it is built first and destroyed last. The phone's storage
    // then does not outlive the folder it works in.
    testsupport::TempFolder data{"matching-bot"};
    platform::AppHarness phone;
};

TEST_F(BotMatchProcessTest, TheRecordCarriesTheBotTheDrawnColourAndAnEngineOfTheDrawnDepth)
{
    StoreMyRating(1620.0f);
    // The rating of 1620 falls in the second row, so depths 2 to 5 stay in the draw and 6 and 7
    // drop out.
    const auto settings = WithBands({{0, 1499, 3}, {1500, 1799, 5}});
    const struct {
        std::int32_t colorDraw;
        std::int32_t depthDraw;  // of 0..17, the weights 9, 4, 3, 2 of the depths up to 5
        GridState myColor;
        int depth;
    } cases[] = {{57, 0, GridState::White, 2},
                 {40, 12, GridState::Black, 3},
                 {99, 17, GridState::White, 5},
                 {0, 13, GridState::Black, 4}};
    for (const auto& c : cases) {
        // The order of the script matters: the colour is drawn first, then the depth. With weights
        // 9, 4, 3, 2 the depth value 12 is the last for depth 3, 13 the first for depth 4 and 17
        // the last for depth 5. Colour draws of 0 and 40 give Black, 57 and 99 White.
        ScriptedRandom random({c.colorDraw, c.depthDraw});
        // The API access can be null because this test makes the record without fetching an
        // opponent.
        BotMatchProcess process(nullptr, settings, 1620.0f, &random);
        const auto record = Settle(process);
        EXPECT_EQ(record->Mode(), GameSettings::GameMode::BotMatch);
        EXPECT_EQ(record->OtherUuid(), "BotUuid");
        EXPECT_EQ(record->OtherName(), "Bot");
        EXPECT_EQ(record->MyColor(), c.myColor) << c.colorDraw;
        // Compares the engine's parameters as a whole, so a change to any of the fixed ones fails
        // here, not just a wrong depth.
        EXPECT_EQ(record->AiParam(), SettingData::AiLevel::AiParameter(1, c.depth, AiMode::A, 10, false))
            << record->AiParam().ToString();
        EXPECT_EQ(record->BeforeRate(), 1620.0f);
    }
}

TEST_F(BotMatchProcessTest, SeededBotsStayWithinTheLimitOfTheCachedRatingsBand)
{
    // Without a cached record the expected limit is 5, that of the band holding 1500. At 2500 no
    // row applies, so the deepest preset depth, 7, can be drawn.
    const struct {
        std::optional<float> cachedRate;
        int limit;
    } bands[] = {{1620.0f, 5}, {1200.0f, 3}, {std::nullopt, 5}, {2500.0f, 7}};
    for (const auto& band : bands) {
        SCOPED_TRACE(band.cachedRate.value_or(-1.0f));
        if (band.cachedRate) {
            StoreMyRating(*band.cachedRate);
        } else {
            // The earlier rows left a rating on this same phone, so it has to be deleted to reach
            // the case with no record.
            phone.run([] { platform::PhoneStorage::current().preferences().deleteKey(PrefsKey::PlayerDataKey); });
        }
        RandomGenerator random(12345);
        BotMatchProcess process(nullptr, WithBands({{0, 1499, 3}, {1500, 1799, 5}}), 1500.0f, &random);
        std::map<int, int> depths;
        std::map<GridState, int> colors;
        // Enough rounds for the rare depths to turn up: with no limit, depth 7 has weight 1 of 20
        // and is expected about 20 times.
        for (int i = 0; i < 400; ++i) {
            const auto record = Settle(process);
            ++depths[record->AiParam().maxDepth()];
            ++colors[record->MyColor()];
        }
        // The map is sorted by depth, so its first and last keys are the shallowest and deepest
        // bots drawn.
        EXPECT_EQ(depths.begin()->first, 2);
        EXPECT_EQ(depths.rbegin()->first, band.limit) << "the band's deepest bot is drawn too";
        // Has to come before the two lookups below, because indexing the map would add a missing
        // colour and make the size right by itself.
        EXPECT_EQ(colors.size(), 2u);
        EXPECT_GT(colors[GridState::White], 0);
        EXPECT_GT(colors[GridState::Black], 0);
    }
}

TEST_F(BotMatchProcessTest, ABandThatAllowsNoDepthGivesDepthZeroForTheEngineToRaise)
{
    StoreMyRating(1500.0f);
    RandomGenerator random(3);
    // One row over the whole int range gives a limit of 1 at this rating, below the shallowest
    // preset depth of 2, so the draw has no candidate.
    BotMatchProcess process(nullptr, WithBands({{INT_MIN, INT_MAX, 1}}), 1500.0f, &random);
    EXPECT_EQ(Settle(process)->AiParam().maxDepth(), 0);
}

TEST_F(BotMatchProcessTest, TheGameLoadsAtOnceAndACancelledTokenStartsNothing)
{
    // The shared scene brings the load screen controller, which the checks below use without
    // testing for null.
    phone.loadScene("Shared");
    phone.loadScene(SceneNames::Matching);
    RandomGenerator random(5);
    BotMatchProcess process(nullptr, WithBands({}), 1500.0f, &random);
    // The record is made before the scene is asked for, the same order as in a real match.
    Settle(process);

    platform::CancellationSource cancelled;
    cancelled.cancel();
    phone.run([&] { process.LoadGameScene(cancelled.token()); });
    // A few frames give a load that was wrongly started time to show up before the check.
    phone.step(5);
    EXPECT_FALSE(phone.scenes().getSceneByName(SceneNames::GameMain).isValid());

    phone.run([&] { process.LoadGameScene({}); });
    // Checked before the test steps the phone again, so the load screen has to go up with the call
    // itself and not some frames later.
    EXPECT_TRUE(phone.run([] { return GenericUIParts::LoadScreenController::Instance()->Showing(); }));
    ASSERT_TRUE(phone.stepUntil([&] { return phone.scenes().activeScene().name() == "GameMain"; }, 120));
    // Two more frames after the switch let the old scene go and the load screen come down, which
    // the last two checks need.
    phone.step(2);
    EXPECT_FALSE(phone.scenes().getSceneByName(SceneNames::Matching).isValid());
    EXPECT_FALSE(phone.run([] { return GenericUIParts::LoadScreenController::Instance()->Showing(); }));
}

}  // namespace
