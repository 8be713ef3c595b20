// Bot-match uploads and the re-send of the unsent-result buffer, against the
// real local server over loopback.
#include "RestClientTest.hpp"

#include "foundation/PrefsKey.hpp"
#include "foundation/SharedUi.hpp"
#include "foundation/net/OstrelApiAccessor.hpp"
#include "game/outgame/CreateOutGameProcessByMode.hpp"
#include "game/outgame/RatedOutGameProcess.hpp"
#include "game/result/RateWhenBattleFinished.hpp"
#include "game/savedata/RecordFileControl.hpp"
#include "game/savedata/StillSendData.hpp"
#include "game/settings/GameSettings.hpp"
#include "platform/storage/PhoneStorage.hpp"
#include "platform/ui/UiDriver.hpp"
#include "tests/support/RandomGame.hpp"

#include <filesystem>
#include <fstream>
#include <iterator>

using GameMain::GameProcess::OutGame::CreateOutGameProcessByMode;
using SaveData::StillSendHolder::RecordFileControl;
using SaveData::StillSendHolder::StillSendData;
using Mode = Settings::GameSettings::GameMode;

namespace {

// Nothing is expected to listen on this loopback port, so a request fails to connect and gets no
// answer at all.
constexpr const char* DeadServer = "http://127.0.0.1:1/v1/";

// Fixture for a phone with a stored account, bot-match settings and the shared UI. The tests look
// at both ends of an upload: what the server holds, and what the phone still keeps in the buffer
// and the Record folder.
class UploadTest : public nettest::RestClientTest {
protected:
    void SetUp() override
    {
        // Has to come first, as the phone, the server and the account helpers used below belong to
        // the base fixture.
        RestClientTest::SetUp();
        me = CreateAccount("me");
        StoreAccount(me);
        phone.run([] {
            Settings::GameSettings::Create(
                Mode::BotMatch, "BotUuid", "Bot", GridState::White,
                SettingData::AiLevel::AiParameter(30, 4, SettingData::AiLevel::AiMode::A, 0, true), 1500.0f, 1500.0f);
        });
        UseServer(Server().RestBaseUrl());
        // The notice pill that TakeNotice reads is part of this scene, so the scene must be loaded
        // before a resend can show anything there.
        phone.registerScene("Shared", GenericUIParts::BuildSharedUi);
        phone.loadScene("Shared");
    }

    // The notice pill's text; each check clears it so that the next notice is seen afresh.
    std::string TakeNotice()
    {
        platform::UiDriver ui(phone.context());
        auto& message = ui.widget<platform::Text>("Notice/Notice/Pill/Message");
        std::string text = message.text();
        message.setText("");
        return text;
    }

    // Swaps the phone's API accessor, so requests made from now on go to the given address. The
    // local server keeps running with its games, which lets a test take the connection away and
    // give it back.
    void UseServer(const std::string& url)
    {
        phone.run([&] {
            Network::Api::OstrelApiAccessor::Create(std::make_shared<Network::Api::OstrelApi>(url, nettest::ApiKey));
        });
    }

    // A bot match played to its end by the rules, the user playing White.
    std::shared_ptr<PlayRecord::MatchRecorder> BotGame(unsigned seed)
    {
        return testsupport::PlayRandomGame(seed, GridState::White, "BotUuid", "Bot");
    }

    // The process is made inside run because it belongs to the phone's context, and it stays alive
    // here until Call has the result. The false says this phone is not the master, which does not
    // stop a bot match from being uploaded.
    bool Upload(const PlayRecord::MatchRecorder& game, platform::CancellationToken token = {})
    {
        auto process = phone.run([&] { return CreateOutGameProcessByMode(Mode::BotMatch, game, {}); });
        return Call([&] { return process->ServerSendProcess(false, token); });
    }
    // Gives the number of buffered games the server accepted in this pass, not the number tried.
    int Resend()
    {
        return Call([] { return StillSendData::SendBufferLogs({}); });
    }

    // Asks the server for its own state, so it works even while the phone points at a dead
    // address.
    nlohmann::json Games() { return Server().Hook("state")["games"]; }
    StillSendRecords Buffer()
    {
        return phone.run([] { return StillSendData::ReadBuffer(); });
    }
    // Names in the Record folder, or an empty list if no record was ever written, since iterating
    // a folder that does not exist would throw. They are sorted because a directory is listed in
    // no fixed order.
    std::vector<std::string> RecordFiles()
    {
        std::vector<std::string> names;
        const auto folder = platform::PhoneStorage::of(phone.context()).dataFolder().root() / "Record";
        if (std::filesystem::exists(folder))
            for (const auto& entry : std::filesystem::directory_iterator(folder))
                names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    int LogCount(const std::string& text)
    {
        int count = 0;
        for (const auto& entry : phone.log().entries()) count += entry.text == text ? 1 : 0;
        return count;
    }
    // Expects exactly these games in the order the server took them, each with the bot as Black
    // and the user as White. The winner is read from the record at the time of the check, so a
    // test that changed it compares with the changed value.
    void ExpectServerHolds(const std::vector<std::shared_ptr<PlayRecord::MatchRecorder>>& games)
    {
        const nlohmann::json stored = Games();
        // Guards the indexing below. A failed ASSERT leaves only this helper; the calling test
        // goes on.
        ASSERT_EQ(stored.size(), games.size()) << stored.dump();
        for (std::size_t i = 0; i < games.size(); ++i) {
            auto& data = games[i]->RecordData();
            EXPECT_EQ(stored[i]["black"], "BotUuid");
            EXPECT_EQ(stored[i]["white"], me.uuid);
            EXPECT_EQ(stored[i]["record"], data.GetGeneralReversiRecordString());
            // The server's result codes: 1 for Black, 2 for White and 3 for a draw.
            const int code = data.winnerColor() == GridState::Black ? 1
                : data.winnerColor() == GridState::White            ? 2
                                                                    : 3;
            EXPECT_EQ(stored[i]["result"], code);
        }
    }

    nettest::TestAccount me;
};

TEST_F(UploadTest, ABotMatchIsUploadedOnceAndLeavesNothingBuffered)
{
    const auto game = BotGame(11);
    EXPECT_TRUE(Upload(*game));
    ExpectServerHolds({game});
    EXPECT_TRUE(Buffer().logData.empty());
    EXPECT_TRUE(RecordFiles().empty());
    EXPECT_EQ(LogCount("Completed."), 1);
    // With nothing in the buffer a resend sends nothing, so the server still holds the single
    // game.
    EXPECT_EQ(Resend(), 0);
    ExpectServerHolds({game});
}

TEST_F(UploadTest, AFailedUploadIsBufferedAndSentAgainExactlyOnce)
{
    // Each failure is a function so that it can be armed late, after the reset, the new account
    // and the finished game; armed earlier, it would be lost or hit another request.
    struct Failure {
        const char* what;
        std::function<void()> arm;
    };
    const std::vector<Failure> failures = {
        {"server down", [&] { UseServer(DeadServer); }},
        {"server error", [&] { Server().Inject("result/save", "500"); }},
        {"refused", [&] { Server().Inject("result/save", "failed"); }},
    };
    unsigned seed = 20;
    for (const Failure& failure : failures) {
        SCOPED_TRACE(failure.what);
        // The reset comes before the account is made, so each round starts with no games on the
        // server. The log is cleared too, or the count of "Error." would add up over the rounds.
        Server().Reset();
        me = CreateAccount("me");
        StoreAccount(me);
        phone.log().clear();
        const auto game = BotGame(++seed);
        failure.arm();
        EXPECT_FALSE(Upload(*game));
        EXPECT_EQ(LogCount("Error."), 1);
        // A failed upload leaves one buffer entry and one record file, and the entry names that
        // file. The ASSERT protects the access to the first entry.
        ASSERT_EQ(Buffer().logData.size(), 1u);
        EXPECT_EQ(Buffer().logData[0].uuid, "BotUuid");
        EXPECT_EQ(RecordFiles(), std::vector<std::string>{Buffer().logData[0].fileName});
        EXPECT_TRUE(Games().empty());

        // Needed after the "server down" round. In the other two rounds the injected answer was
        // used up by the upload, so the resend gets a normal one.
        UseServer(Server().RestBaseUrl());
        // Throws away any notice left from before, so the next text can come only from the resend.
        TakeNotice();
        EXPECT_EQ(Resend(), 1);
        EXPECT_EQ(TakeNotice(), StillSendData::SentNotice);
        EXPECT_EQ(Resend(), 0);
        EXPECT_EQ(TakeNotice(), "") << "nothing sent, no notice";
        ExpectServerHolds({game});
        EXPECT_TRUE(Buffer().logData.empty());
        EXPECT_TRUE(RecordFiles().empty());
    }
}

TEST_F(UploadTest, AResultSentAgainWithItsIdIsCountedOnce)
{
    // As after a kill between the server's answer and the buffer's update: the same game, with the same id, is
    // still in the buffer.
    const auto game = BotGame(35);
    // The share object carries the game id out of the process. The test builds both by hand, not
    // through the factory, so that it can read the id afterwards.
    auto share = std::make_shared<GameMain::GameProcess::OutGame::ShareProcessByMode>();
    GameMain::GameProcess::OutGame::RatedOutGameProcess process(Settings::GameSettings::GameMode::BotMatch, share,
                                                                *game);
    EXPECT_TRUE(Call([&] { return process.ServerSendProcess(false, {}); }));
    EXPECT_TRUE(Call([&] { return process.ServerSendProcess(false, {}); })) << "a second finish answers the first";
    ASSERT_FALSE(share->GameId().empty());
    // Puts the uploaded game back in the buffer under the id the server already knows.
    phone.run([&] { StillSendData::Stack(game->RecordData(), "BotUuid", share->GameId()); });
    // The repeat counts as sent and leaves the buffer, although the server stores no second game.
    EXPECT_EQ(Resend(), 1);
    EXPECT_TRUE(Buffer().logData.empty());
    ExpectServerHolds({game});
    // The first finish made one call, the second finish none, and the resend one.
    EXPECT_EQ(CallCount("result/save"), 2);
}

TEST_F(UploadTest, TheResendSendsTheWinnerStoredWithTheGame)
{
    // The user (White) won on the opponent's clock although Black has more discs.
    const auto game = BotGame(37);
    int black = 0;
    int white = 0;
    game->RecordData().CountStoneAtEnd(black, white);
    // Gives the win to the side the discs speak against: with 40 black and 24 white, White wins.
    // Equal counts make Black the winner instead of a draw. A resend that worked out the winner
    // from the board would send the wrong code in either case.
    game->RecordData().winnerColor(black > white ? GridState::White : GridState::Black);
    phone.run([&] { StillSendData::Stack(game->RecordData(), "BotUuid", "timeout-game"); });
    EXPECT_EQ(Resend(), 1);
    ExpectServerHolds({game});
}

// Both phones hold the finished online game, so only the master sends it. The other phone reports
// success without a request and keeps nothing to send later.
TEST_F(UploadTest, OnlineOnlyTheMasterUploadsAndOnlyItBuffers)
{
    const nettest::TestAccount other = CreateAccount("other");
    StoreAccount(me);
    phone.run([&] {
        Settings::GameSettings::Create(Mode::Multi, other.uuid, "other", GridState::Black,
                                       SettingData::AiLevel::AiParameter::Invalid(), 1500.0f, 1500.0f);
    });
    // Tries seeds from 60 upwards until a game ends in a draw. The loop has no upper bound; it
    // relies on such a seed existing.
    const auto drawn = [&] {
        for (unsigned seed = 60;; ++seed) {
            auto game = testsupport::PlayRandomGame(seed, GridState::Black, other.uuid, "other");
            if (game->RecordData().winnerColor() == GridState::None) return game;
        }
    }();
    // Makes a new process for each send, because a process that has finished once would answer
    // with its first result.
    const auto send = [&](bool isMaster) {
        auto process = phone.run([&] { return CreateOutGameProcessByMode(Mode::Multi, *drawn, {}); });
        return Call([&] { return process->ServerSendProcess(isMaster, {}); });
    };
    EXPECT_TRUE(send(false));
    EXPECT_EQ(CallCount("result/save"), 0);
    EXPECT_TRUE(Buffer().logData.empty());

    // The master now fails to connect, and it is the side that buffers the game, under the
    // opponent's uuid.
    UseServer(DeadServer);
    EXPECT_FALSE(send(true));
    ASSERT_EQ(Buffer().logData.size(), 1u);
    EXPECT_EQ(Buffer().logData[0].uuid, other.uuid);

    UseServer(Server().RestBaseUrl());
    EXPECT_EQ(Resend(), 1);
    const nlohmann::json games = Games();
    ASSERT_EQ(games.size(), 1u);
    // The user plays Black here, so the sides are checked directly; ExpectServerHolds assumes a
    // bot as Black.
    EXPECT_EQ(games[0]["black"], me.uuid);
    EXPECT_EQ(games[0]["white"], other.uuid);
    EXPECT_EQ(games[0]["result"], 3) << "a draw";
}

TEST_F(UploadTest, AnUploadUnderAMatchIdStoredFirstByTheOtherPhoneTakesTheStoredWinner)
{
    // Both links dropped and each phone forced its own win; the other phone's upload came first.
    const nettest::TestAccount other = CreateAccount("other");
    StoreAccount(me);
    phone.run([&] {
        Settings::GameSettings::Create(Mode::Multi, other.uuid, "other", GridState::White,
                                       SettingData::AiLevel::AiParameter::Invalid(), 1500.0f, 1500.0f);
    });
    const auto game = testsupport::PlayRandomGame(41, GridState::White, other.uuid, "other");
    game->RecordData().winnerColor(GridState::White);
    const std::string record = game->RecordData().GetGeneralReversiRecordString();
    // The other phone's upload: the opponent as Black, the user as White, and code 1 for a Black
    // win, stored under the shared id before this phone sends its own.
    const auto first =
        Call([&] { return Api().SaveResult(other.uuid, me.uuid, record, 1, other.token, {}, std::string("match-1")); });
    ASSERT_TRUE(first.IsSucceed());

    auto share = std::make_shared<GameMain::GameProcess::OutGame::ShareProcessByMode>();
    // Both phones have to use the same id; under an id of its own, this game would be stored a
    // second time.
    share->UseGameId("match-1");
    GameMain::GameProcess::OutGame::RatedOutGameProcess online(Mode::Multi, share, *game);
    // The server's different result counts as success, not as a failure. Nothing is buffered, and
    // the winner in the local record changes from White to Black.
    EXPECT_TRUE(Call([&] { return online.ServerSendProcess(true, {}); }));
    EXPECT_EQ(game->RecordData().winnerColor(), GridState::Black) << "the result card shows the stored outcome";
    EXPECT_EQ(LogCount("The server holds another result; it is the match's."), 1);
    EXPECT_TRUE(Buffer().logData.empty());
    const nlohmann::json games = Games();
    ASSERT_EQ(games.size(), 1u);
    EXPECT_EQ(games[0]["result"], 1);
}

TEST_F(UploadTest, ACancelledUploadIsBufferedNotDropped)
{
    const auto game = BotGame(31);
    // The token is cancelled before the upload starts. The game still goes into the buffer, and
    // the later resend runs with a token of its own.
    EXPECT_FALSE(Upload(*game, platform::CancellationToken::canceled()));
    EXPECT_EQ(Buffer().logData.size(), 1u);
    EXPECT_EQ(Resend(), 1);
    ExpectServerHolds({game});
}

// Six entries are stacked in a fixed order with the two good games first and last, so a damaged
// entry between them would show if it stopped the pass.
TEST_F(UploadTest, TheResendHandlesEachEntryOnItsOwn)
{
    UseServer(DeadServer);
    const auto first = BotGame(41);
    const auto second = BotGame(42);
    EXPECT_FALSE(Upload(*first));
    // Entries that cannot be sent: a damaged file, a file that has gone, a game without a
    // result, a move off the board.
    const std::string damaged =
        phone.run([&] { return StillSendData::Stack(BotGame(43)->RecordData(), "BotUuid", "x"); });
    const std::string gone = phone.run([&] { return StillSendData::Stack(BotGame(44)->RecordData(), "BotUuid", "y"); });
    const std::string unfinished = phone.run([&] {
        auto game = BotGame(45);
        game->RecordData().winnerColor(GridState::Undefined);
        return StillSendData::Stack(game->RecordData(), "BotUuid", "z");
    });
    const std::string offBoard =
        phone.run([&] { return StillSendData::Stack(BotGame(46)->RecordData(), "BotUuid", "w"); });
    EXPECT_FALSE(Upload(*second));
    const auto folder = platform::PhoneStorage::of(phone.context()).dataFolder().root() / "Record";
    // Cuts the file off in the middle of its JSON, as an interrupted write would leave it.
    std::ofstream(folder / damaged, std::ios::trunc) << "{\"_myColor\": 1, \"_putLogList\": [";
    std::filesystem::remove(folder / gone);
    // A file that no buffer entry names, so the resend has to treat it as left over.
    std::ofstream(folder / "stray_1.json") << "{}";
    {
        // A move with a column letter off the board.
        std::ifstream in(folder / offBoard);
        // The whole text is read before the same file is opened again with trunc, which empties
        // it.
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const auto point = text.find("\"Point\": \"");
        ASSERT_NE(point, std::string::npos);
        // The searched text is 10 characters long, so this is the first character of the value:
        // the column letter.
        text[point + 10] = 'z';
        std::ofstream(folder / offBoard, std::ios::trunc) << text;
    }
    ASSERT_EQ(Buffer().logData.size(), 6u);

    UseServer(Server().RestBaseUrl());
    // Hits the first request of the pass, which is the first good game. It stays buffered while
    // the pass goes on to the rest.
    Server().Inject("result/save", "500");
    EXPECT_EQ(Resend(), 1) << "the first fails, the second goes";
    ExpectServerHolds({second});
    ASSERT_EQ(Buffer().logData.size(), 1u);
    const std::string kept = Buffer().logData[0].fileName;
    // Three damaged records are kept under a .bad name and the failed game under its own. The
    // removed file leaves nothing to keep, and its entry is dropped.
    std::vector<std::string> expected{damaged + ".bad", kept, unfinished + ".bad", offBoard + ".bad"};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(RecordFiles(), expected) << "damaged files set aside, the stray file cleaned up";

    EXPECT_EQ(Resend(), 1);
    // The order is that of arrival: the first game got through only on the second pass.
    ExpectServerHolds({second, first});
    EXPECT_TRUE(Buffer().logData.empty());
}

// A refusal that would repeat on every try must not keep an entry in the buffer. An injected
// "failed" answer, by contrast, leaves the game there to be sent again.
TEST_F(UploadTest, ResultsTheServerRefusesForGoodLeaveTheBufferKeptAsBadFiles)
{
    UseServer(DeadServer);
    const auto good = BotGame(61);
    EXPECT_FALSE(Upload(*good));
    // Spaces and an exclamation mark make an id the server does not accept, although the phone
    // stacks it without complaint.
    const std::string badId =
        phone.run([&] { return StillSendData::Stack(BotGame(62)->RecordData(), "BotUuid", "not an id!"); });
    const std::string tooLong = phone.run([&] {
        auto game = BotGame(63);
        // Adds 10000 more moves on the same square, which makes the record text longer than the
        // server takes.
        for (int turn = 0; turn < 10000; ++turn)
            game->RecordData().AddNewRecord(
                PlayRecord::Playing::PutGridData(GridPoint(0, 0), GridState::White, turn, {}));
        return StillSendData::Stack(game->RecordData(), "BotUuid", "long");
    });
    ASSERT_EQ(Buffer().logData.size(), 3u);

    UseServer(Server().RestBaseUrl());
    // Counts only the good game; the two refused ones were tried but not accepted.
    EXPECT_EQ(Resend(), 1);
    ExpectServerHolds({good});
    EXPECT_TRUE(Buffer().logData.empty());
    std::vector<std::string> expected{badId + ".bad", tooLong + ".bad"};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(RecordFiles(), expected);
    EXPECT_EQ(Resend(), 0) << "nothing is tried again";
    ExpectServerHolds({good});
}

TEST_F(UploadTest, ResendWithEveryUploadFailingKeepsEverythingAndSaysNothing)
{
    UseServer(DeadServer);
    EXPECT_FALSE(Upload(*BotGame(51)));
    EXPECT_FALSE(Upload(*BotGame(52)));
    // The pill is cleared first, so the empty text below shows that the resend itself stayed
    // silent.
    TakeNotice();
    EXPECT_EQ(Resend(), 0);
    EXPECT_EQ(TakeNotice(), "");
    EXPECT_EQ(Buffer().logData.size(), 2u);
    EXPECT_EQ(RecordFiles().size(), 2u);
}

// A new account is rated 1500. A reply that is not JSON and a server that cannot be reached both
// give -1 and do not throw, so the caller can tell a missing rating from a real one by its value.
TEST_F(UploadTest, TheRatingAfterTheGameIsMinusOneWhenItCannotBeFetched)
{
    EXPECT_FLOAT_EQ(Call([] { return GameMain::GameProcess::OutGame::FetchRateWhenBattleFinished({}); }), 1500.0f);
    Server().Inject("users/status", "non_json");
    EXPECT_FLOAT_EQ(Call([] { return GameMain::GameProcess::OutGame::FetchRateWhenBattleFinished({}); }), -1.0f);
    UseServer(DeadServer);
    EXPECT_FLOAT_EQ(Call([] { return GameMain::GameProcess::OutGame::FetchRateWhenBattleFinished({}); }), -1.0f);
}

}  // namespace
