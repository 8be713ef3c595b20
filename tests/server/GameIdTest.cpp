#include "ServerTestSupport.hpp"

#include "server/Sqlite.hpp"

namespace servertest {
namespace {

class GameIds : public ServerTest {
protected:
    Reply Post(const Player& by, const std::string& black, const std::string& white, const std::string& gameId,
               const std::string& result = "1", const std::string& record = "f5d6")
    {
        return Client().Post(
            "/v1/result/save",
            {{"black", black}, {"white", white}, {"record", record}, {"result", result}, {"game_id", gameId}},
            by.token);
    }
};

TEST_F(GameIds, ARepeatedIdGetsTheFirstAnswerAndStoresNothing)
{
    const Player black = Register("black");
    const Player white = Register("white");
    const std::string id = "0123456789abcdef0123456789abcdef";
    const Reply first = Post(black, black.uuid, white.uuid, id);
    ASSERT_TRUE(first.Succeeded()) << first.body;
    // The answer names the result kept, so a phone whose own result was not kept can show that one.
    EXPECT_EQ(first.json.value("result", 0), 1);
    EXPECT_EQ(first.json.value("record", ""), "f5d6");
    const auto stored = State();

    // The reply was lost and the phone sends again, or the other side uploads its own finish
    // (another result, a longer record): each gets the first answer.
    for (const Reply& repeat :
         {Post(black, black.uuid, white.uuid, id), Post(white, black.uuid, white.uuid, id, "2", "f5d6c3")}) {
        EXPECT_EQ(repeat.status, first.status);
        EXPECT_EQ(repeat.body, first.body);
    }
    const auto after = State();
    EXPECT_EQ(after["games"], stored["games"]);
    EXPECT_EQ(after["accounts"], stored["accounts"]);

    // The same id for other players is not theirs to use; a new id is a new game.
    EXPECT_TRUE(Post(black, black.uuid, "BotUuid", id).Failed());
    EXPECT_TRUE(Post(black, white.uuid, black.uuid, id).Failed());
    EXPECT_EQ(GameCount(), 1u);
    EXPECT_TRUE(Post(black, black.uuid, white.uuid, "another-game_1").Succeeded());
    EXPECT_EQ(GameCount(), 2u);
}

TEST_F(GameIds, MalformedIdsAreRefused)
{
    const Player player = Register("p");
    for (const std::string& id :
         {std::string(), std::string(65, 'a'), std::string("a b"), std::string("a/b"), std::string("\xc3\xa9")}) {
        EXPECT_TRUE(Post(player, player.uuid, "BotUuid", id).Failed()) << id;
    }
    EXPECT_EQ(GameCount(), 0u);
    EXPECT_TRUE(Post(player, player.uuid, "BotUuid", std::string(64, 'a')).Succeeded());
}

TEST_F(GameIds, ARetryIsAnsweredEvenWhenThePairIsThrottled)
{
    StopServer();
    server::ServerSettings settings = Settings();
    settings.throttles.resultsPerPairPerMinute = 1;
    StartServer(settings);
    const Player player = Register("p");
    ASSERT_TRUE(Post(player, player.uuid, "BotUuid", "g1").Succeeded());
    EXPECT_EQ(Post(player, player.uuid, "BotUuid", "g2").status, 429);
    EXPECT_TRUE(Post(player, player.uuid, "BotUuid", "g1").Succeeded());
    EXPECT_EQ(GameCount(), 1u);
}

TEST_F(GameIds, ADatabaseFromBeforeGameIdsIsUpgraded)
{
    const Player player = Register("p");
    SaveResult(player, player.uuid, "BotUuid", 1);
    StopServer();
    {
        server::SqliteConnection old(Settings().dataDir / server::OstrelServer::DatabaseFileName);
        old.Execute("DROP INDEX games_by_game_id; ALTER TABLE games DROP COLUMN game_id; PRAGMA user_version = 1;");
    }
    StartServer(Settings());
    EXPECT_EQ(GameCount(), 1u);
    ASSERT_TRUE(Post(player, player.uuid, "BotUuid", "after-upgrade").Succeeded());
    ASSERT_TRUE(Post(player, player.uuid, "BotUuid", "after-upgrade").Succeeded());
    EXPECT_EQ(GameCount(), 2u);
}

}  // namespace
}  // namespace servertest
