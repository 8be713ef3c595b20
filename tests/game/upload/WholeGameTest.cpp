// Whole games in the real game scene, played through the driver against the
// engine, with the real after-game processes and the local server: the saves
// and the uploads each game leaves behind.
#include "RestClientTest.hpp"
#include "foundation/SceneNames.hpp"

#include "foundation/SharedUi.hpp"
#include "foundation/net/OstrelApiAccessor.hpp"
#include "game/board/BoardProcess.hpp"
#include "game/core/GameSingleton.hpp"
#include "game/flow/GameFlow.hpp"
#include "game/outgame/SingleOutGameProcess.hpp"
#include "game/result/PracticeStars.hpp"
#include "game/savedata/LoadDataContainer.hpp"
#include "game/savedata/StillSendData.hpp"
#include "game/scene/GameMainScene.hpp"
#include "game/settings/GameSettings.hpp"
#include "game/settings/JyosekiFiles.hpp"
#include "platform/runtime/Scene.hpp"
#include "platform/storage/PhoneStorage.hpp"
#include "platform/ui/UiDriver.hpp"

#include <filesystem>

using SaveData::StillSendHolder::StillSendData;
using Mode = Settings::GameSettings::GameMode;

namespace {

// Plays real games through the UI, so engine, flow, after-game process and upload run together.
// The tests then compare the record of the finished game with the server, the buffer and the saved
// progress.
class WholeGameTest : public nettest::RestClientTest {
protected:
    void SetUp() override
    {
        RestClientTest::SetUp();
        dataRoot = platform::PhoneStorage::of(phone.context()).dataFolder().root();
        // Installs storage again on the same data folder, this time with the shipped resources
        // that the real scene needs.
        platform::PhoneStorage::install(phone.context(), dataRoot, OSTREL_RESOURCE_DIR);
        phone.run([] { SetUpApp::JyosekiFiles::CheckLoadedJyosekiFile(); });
        me = CreateAccount("player");
        StoreAccount(me);
        // The shared UI is built into the game scene as well, as it holds the dialog that a failed
        // upload shows.
        phone.registerScene(SceneNames::GameMain, [](platform::Scene& scene) {
            GenericUIParts::BuildSharedUi(scene);
            GameMain::Scene::BuildGameMainScene(scene);
        });
        // The scenes that can follow a game are reduced to one object each. The tests need to see
        // only that they were loaded.
        phone.registerScene(SceneNames::ViewGame, [](platform::Scene& scene) { scene.createObject("Result"); });
        phone.registerScene(SceneNames::Top, [](platform::Scene& scene) { scene.createObject("Title"); });
        UseServer(Server().RestBaseUrl());
    }

    void UseServer(const std::string& url)
    {
        phone.run([&] {
            Network::Api::OstrelApiAccessor::Create(std::make_shared<Network::Api::OstrelApi>(url, nettest::ApiKey));
        });
    }

    // Plays the user's side with the first legal square each turn until the
    // result scene or the failure dialog shows; the finished game's record.
    PlayRecord::MatchRecorder PlayToEnd(Mode mode, GridState mine, int level)
    {
        // A practice game has no opponent uuid and names the engine as its opponent, such as
        // "AI:Level5". The search depth of 1 keeps the engine's replies quick.
        phone.run([&] {
            Settings::GameSettings::Create(
                mode, mode == Mode::Single ? "" : "BotUuid",
                mode == Mode::Single ? "AI:Level" + std::to_string(level) : "Bot", mine,
                SettingData::AiLevel::AiParameter(level, 1, SettingData::AiLevel::AiMode::A, 0, false), -1, -1);
        });
        phone.loadScene(SceneNames::GameMain);
        auto* root = GameMain::GameSingleton::Instance(phone.context());
        // Copied before play starts, because the scene and its flow may be gone when the game is
        // over. The copy shares the record data with the flow's recorder; otherwise the winner
        // read below would stay Undefined.
        const PlayRecord::MatchRecorder recorder = root->GameFlow().Recorder();
        platform::UiDriver ui(phone.context());
        // Limits the wait to 60 seconds. A game that hangs drops out of the loop and fails the
        // check on the winner.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (std::chrono::steady_clock::now() < deadline) {
            if (phone.scenes().getSceneByName(SceneNames::ViewGame).isValid() || ui.isActive("Dialogs/SingleDialog"))
                break;
            // Fetched again in every pass, since a scene change can take the object away between
            // two steps.
            root = GameMain::GameSingleton::Instance(phone.context());
            if (root != nullptr) {
                auto& flow = root->GameFlow();
                // Taps only while the game runs and the flow's current player is the user, so no
                // tap lands during the opponent's move.
                if (!flow.IsFinished() && flow.IsMyTurn() && flow.NowPlayer() == &flow.MyPlayer()) {
                    for (int square = 0; square < 64; ++square)
                        if (root->BoardProcess().CanPutGrid(square, mine)) {
                            EXPECT_TRUE(ui.tap(GameMain::Scene::SquarePath(square))) << ui.lastRefusal();
                            // One tap per pass: the board has to take the move before legal
                            // squares are looked up again.
                            break;
                        }
                }
            }
            // Moves the phone on by one step; without it neither the tap nor the opponent's reply
            // would take effect.
            phone.step();
            std::this_thread::sleep_for(std::chrono::microseconds(100));
        }
        // EXPECT and not ASSERT, because an ASSERT cannot be used in a function that returns a
        // value.
        EXPECT_NE(recorder.RecordData().winnerColor(), GridState::Undefined) << "the game did not end";
        EXPECT_GT(recorder.RecordData().PutLogList().size(), 20u);
        return recorder;
    }

    nlohmann::json GamesOnServer() { return Server().Hook("state")["games"]; }
    std::size_t Buffered()
    {
        return phone.run([] { return StillSendData::ReadBuffer().logData.size(); });
    }
    // Counts everything in the folder, including files set aside. A folder that was never created
    // counts as 0, where the iterator would throw.
    std::size_t RecordFiles()
    {
        const auto folder = dataRoot / "Record";
        if (!std::filesystem::exists(folder)) return 0;
        return static_cast<std::size_t>(
            std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator()));
    }
    // Works for either colour: when the user played White, the server must name the account as
    // White and the bot as Black. A White win is code 2.
    void ExpectOnServerOnce(PlayRecord::MatchRecorder& game)
    {
        const nlohmann::json games = GamesOnServer();
        ASSERT_EQ(games.size(), 1u) << games.dump();
        auto& data = game.RecordData();
        EXPECT_EQ(games[0]["record"], data.GetGeneralReversiRecordString());
        EXPECT_EQ(games[0]["white"], game.MyColor() == GridState::White ? me.uuid : std::string("BotUuid"));
        EXPECT_EQ(games[0]["black"], game.MyColor() == GridState::Black ? me.uuid : std::string("BotUuid"));
        const int code = data.winnerColor() == GridState::Black ? 1 : data.winnerColor() == GridState::White ? 2 : 3;
        EXPECT_EQ(games[0]["result"], code);
    }

    std::filesystem::path dataRoot;
    nettest::TestAccount me;
};

TEST_F(WholeGameTest, ABotMatchPlayedToItsEndIsOnTheServerOnceAndLeavesNothingBuffered)
{
    auto game = PlayToEnd(Mode::BotMatch, GridState::White, 30);
    // The game can also end at the failure dialog, so this shows that it reached the result scene.
    EXPECT_TRUE(phone.scenes().getSceneByName(SceneNames::ViewGame).isValid());
    ExpectOnServerOnce(game);
    EXPECT_EQ(Buffered(), 0u);
    EXPECT_EQ(RecordFiles(), 0u);
}

TEST_F(WholeGameTest, ABotMatchWithTheServerDownIsBufferedAndSentOnceAtTheNextChance)
{
    // Set before the game starts, so the upload at its end is the request that fails.
    UseServer("http://127.0.0.1:1/v1/");
    auto game = PlayToEnd(Mode::BotMatch, GridState::Black, 30);
    platform::UiDriver ui(phone.context());
    EXPECT_EQ(ui.text("Dialogs/SingleDialog/Title"), "Network Error");
    // The failure dialog holds the game back: the result scene has not been loaded.
    EXPECT_FALSE(phone.scenes().getSceneByName(SceneNames::ViewGame).isValid());
    EXPECT_EQ(Buffered(), 1u);
    EXPECT_EQ(RecordFiles(), 1u);
    EXPECT_TRUE(GamesOnServer().empty());

    UseServer(Server().RestBaseUrl());
    // The first pass sends the game and the second finds nothing, so the server ends up with one
    // copy.
    EXPECT_EQ(Call([] { return StillSendData::SendBufferLogs({}); }), 1);
    EXPECT_EQ(Call([] { return StillSendData::SendBufferLogs({}); }), 0);
    ExpectOnServerOnce(game);
    EXPECT_EQ(Buffered(), 0u);
    EXPECT_EQ(RecordFiles(), 0u);
}

TEST_F(WholeGameTest, APracticeGameSavesTheProgressByItsOutcome)
{
    // Opens level 5 and writes it to disk before play. A win at the highest opened level is what
    // opens the next one.
    phone.run([] {
        auto& record = LoadDataContainer::Create()->SoloRecord();
        record.OpenedLevel(5);
        record.SaveJson();
    });
    auto game = PlayToEnd(Mode::Single, GridState::Black, 5);
    EXPECT_TRUE(GamesOnServer().empty()) << "practice games are not sent";
    int black = 0;
    int white = 0;
    game.RecordData().CountStoneAtEnd(black, white);
    // The user plays Black, so the black discs counted above are the user's and decide the stars.
    const bool won = game.RecordData().winnerColor() == GridState::Black;
    phone.run([&] {
        // What the file holds, as the next title visit reads it.
        auto& saved = LoadDataContainer::Create()->SoloRecord();
        // A win opens level 6 and stores stars for level 5. A loss or a draw leaves level 5 as the
        // highest, with -1 for no stars yet.
        EXPECT_EQ(saved.OpenedLevel(), won ? 6 : 5);
        EXPECT_EQ(saved.GetStarLevel(5), won ? GameMain::GameProcess::OutGame::StarsFor(black) : -1);
    });
}

}  // namespace
