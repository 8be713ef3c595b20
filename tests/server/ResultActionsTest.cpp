/*
 * Saves games over HTTP and checks what the server then holds and reports: ratings, win counts,
 * record lists and rankings. Each test gets a new server from the fixture, registers its players,
 * saves results and reads them back through the state hook or the public actions. A result of 1 is
 * a win for black, 2 a win for white and 3 a draw. Between two ratings of 1500 a win gives 1516
 * and anything else 1484.
 */
#include "ServerTestSupport.hpp"

#include "game/rating/RatingRule.hpp"

namespace servertest {
namespace {

using ResultActions = ServerTest;

float Rate(const nlohmann::json& account)
{
    return account["rate"].get<float>();
}

TEST_F(ResultActions, BothPlayersRatingsFollowTheRuleFromTheirBeforeValues)
{
    const Player black = Register("black");
    const Player white = Register("white");
    // Make the two ratings differ first: black beats the bot twice.
    SaveResult(black, black.uuid, "BotUuid", 1);
    SaveResult(black, "BotUuid", black.uuid, 2);
    const float blackBefore = Rate(Account(black.uuid));
    // RateAfterMatch takes the player's own rating, the opponent's and whether the player won. The
    // bot counts as 1500 both times, so only the first argument grows.
    ASSERT_EQ(blackBefore, Rating::RateAfterMatch(Rating::RateAfterMatch(1500, 1500, true), 1500, true));

    SaveResult(white, black.uuid, white.uuid, 2);
    EXPECT_EQ(Rate(Account(white.uuid)), Rating::RateAfterMatch(1500, blackBefore, true));
    // Black's loss is worked out against white's 1500 from before the game. Updating white first
    // and then reading its raised rating for black would give another number and fail here.
    EXPECT_EQ(Rate(Account(black.uuid)), Rating::RateAfterMatch(blackBefore, 1500, false));

    const auto account = Account(black.uuid);
    EXPECT_EQ(account["win"], 2);
    EXPECT_EQ(account["lose"], 1);
    EXPECT_EQ(Account(white.uuid)["win"], 1);

    const auto game = State()["games"].back();
    // The game keeps both ratings from before the match, so white shows 1500 here although its
    // account has already moved on.
    EXPECT_EQ(game["black_rate_before"].get<float>(), blackBefore);
    EXPECT_EQ(game["white_rate_before"].get<float>(), 1500.0f);
}

TEST_F(ResultActions, ADrawCountsAsNotWonForBothAndTheBotStaysFixed)
{
    const Player a = Register("a");
    const Player b = Register("b");
    SaveResult(a, a.uuid, b.uuid, 3);
    // With equal ratings of 1500, not winning costs 16 points, so a draw lowers both players to
    // 1484 rather than leaving them unchanged.
    EXPECT_EQ(Rate(Account(a.uuid)), 1484.0f);
    EXPECT_EQ(Rate(Account(b.uuid)), 1484.0f);
    EXPECT_EQ(Account(a.uuid)["even"], 1);
    EXPECT_EQ(Account(b.uuid)["even"], 1);

    SaveResult(a, "BotUuid", a.uuid, 1);
    const auto bot = Account("BotUuid");
    // The bot wins this game as black, yet its rating stays 1500 and its win count 0; only the
    // other player's account is updated.
    EXPECT_EQ(Rate(bot), 1500.0f);
    EXPECT_EQ(bot["win"], 0);
    EXPECT_EQ(Rate(Account(a.uuid)), Rating::RateAfterMatch(1484.0f, 1500.0f, false));
}

TEST_F(ResultActions, RefusedResultsStoreNothing)
{
    const Player a = Register("a");
    const Player b = Register("b");
    const std::string unknown = "0123456789abcdef0123456789abcdef";
    // The rows cover one player on both sides, an opponent who was never registered, results
    // outside 1 to 3 or not a number, and move texts that are refused, such as f5d with half a
    // move at its end.
    const struct {
        std::string black, white, record, result;
    } cases[] = {
        {a.uuid, a.uuid, "f5", "1"},  {a.uuid, unknown, "f5", "1"},
        {a.uuid, b.uuid, "f5", "-1"}, {a.uuid, b.uuid, "f5", "0"},
        {a.uuid, b.uuid, "f5", "4"},  {a.uuid, b.uuid, "f5", "x"},
        {a.uuid, b.uuid, "f5", ""},   {a.uuid, b.uuid, "z9", "1"},
        {a.uuid, b.uuid, "f5d", "1"}, {a.uuid, b.uuid, std::string(122, 'a'), "1"},
    };
    for (const auto& c : cases) {
        const Reply reply = Client().Post(
            "/v1/result/save", {{"black", c.black}, {"white", c.white}, {"record", c.record}, {"result", c.result}},
            a.token);
        // Failed() wants HTTP 200 with status "failed", so a refusal by an HTTP error code would
        // not pass.
        EXPECT_TRUE(reply.Failed()) << c.black << " " << c.white << " " << c.record << " " << c.result << ": "
                                    << reply.body;
    }
    EXPECT_EQ(GameCount(), 0u);
    EXPECT_EQ(Rate(Account(a.uuid)), 1500.0f);
    EXPECT_EQ(Account(a.uuid)["lose"], 0);
}

TEST_F(ResultActions, RecordsComeNewestFirstWithTheOpponentsCurrentName)
{
    const Player me = Register("me");
    const Player rival = Register("rival");
    SaveResult(me, me.uuid, rival.uuid, 1, "f5");
    SaveResult(me, rival.uuid, me.uuid, 1, "f5d6");
    SaveResult(me, "BotUuid", me.uuid, 3, "f5d6c3");
    // Renaming after the games shows that the list looks up the opponent's name when it is read,
    // not when the game was saved.
    ASSERT_TRUE(
        Client().Post("/v1/users/change_name", {{"uuid", rival.uuid}, {"name", "renamed"}}, rival.token).Succeeded());

    Reply reply = Client().Post("/v1/record/get", {{"uuid", me.uuid}, {"limit", "30"}, {"begin_index", "0"}}, me.token);
    ASSERT_TRUE(reply.Succeeded()) << reply.body;
    // This refers into reply, so it must not be used once reply is assigned again below.
    const auto& records = reply.json["records"];
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0]["record_text"], "f5d6c3");
    EXPECT_EQ(records[0]["other_uuid"], "BotUuid");
    EXPECT_EQ(records[0]["other_name"], "Bot");
    // my_color is 1 for white and 2 for black, not to be mixed up with the result codes.
    EXPECT_EQ(records[0]["my_color"], 1);
    EXPECT_EQ(records[1]["record_text"], "f5d6");
    EXPECT_EQ(records[1]["my_color"], 1);
    EXPECT_EQ(records[1]["other_name"], "renamed");
    EXPECT_EQ(records[2]["record_text"], "f5");
    EXPECT_EQ(records[2]["my_color"], 2);
    const std::string datetime = records[0]["datetime"];
    EXPECT_EQ(datetime.size(), 16u) << datetime;  // YYYY/MM/DD HH:MM
    EXPECT_EQ(datetime[4], '/');
    EXPECT_EQ(datetime[13], ':');

    // begin_index counts from the newest game: 1 skips f5d6c3 and gives f5d6, and 3, equal to the
    // count, is still valid and gives an empty list.
    reply = Client().Post("/v1/record/get", {{"uuid", me.uuid}, {"limit", "1"}, {"begin_index", "1"}}, me.token);
    ASSERT_EQ(reply.json["records"].size(), 1u);
    EXPECT_EQ(reply.json["records"][0]["record_text"], "f5d6");
    reply = Client().Post("/v1/record/get", {{"uuid", me.uuid}, {"limit", "30"}, {"begin_index", "3"}}, me.token);
    EXPECT_TRUE(reply.Succeeded());
    EXPECT_TRUE(reply.json["records"].empty());

    reply = Client().Post("/v1/record/count", {{"uuid", me.uuid}}, me.token);
    EXPECT_EQ(reply.json["record_count"], 3);
    reply = Client().Post("/v1/record/count", {{"uuid", rival.uuid}}, rival.token);
    EXPECT_EQ(reply.json["record_count"], 2);

    for (const Fields& bad :
         {Fields{{"limit", "-1"}, {"begin_index", "0"}}, Fields{{"limit", "30"}, {"begin_index", "-1"}},
          Fields{{"limit", "1001"}, {"begin_index", "0"}}, Fields{{"limit", "x"}, {"begin_index", "0"}},
          Fields{{"begin_index", "0"}}}) {
        Fields form = {{"uuid", me.uuid}};
        form.insert(form.end(), bad.begin(), bad.end());
        EXPECT_TRUE(Client().Post("/v1/record/get", form, me.token).Failed());
    }
}

TEST_F(ResultActions, RankingsGroupTiesAndLeaveTheBotOut)
{
    // Ratings: a 1516 (beat the bot), b and c 1500, d 1484 (lost to the bot).
    const Player a = Register("a");
    const Player b = Register("b");
    const Player c = Register("c");
    const Player d = Register("d");
    SaveResult(a, a.uuid, "BotUuid", 1);
    SaveResult(d, d.uuid, "BotUuid", 2);

    Reply reply = Client().Post("/v1/ranking/get", {{"type", "0"}, {"range", "100"}}, b.token);
    ASSERT_TRUE(reply.Succeeded()) << reply.body;
    const auto& ranks = reply.json["data"]["ranks"];
    // Four players make three groups. If the bot were ranked, its 1500 would join b and c and
    // their count would be 3.
    ASSERT_EQ(ranks.size(), 3u);
    EXPECT_EQ(
        ranks[0],
        (nlohmann::json{{"rank", 1}, {"rate", 1516.0}, {"infos", {{{"uuid", a.uuid}, {"name", "a"}}}}, {"count", 1}}));
    EXPECT_EQ(ranks[1]["rank"], 2);
    EXPECT_TRUE(ranks[1]["rate"].is_number());
    EXPECT_EQ(ranks[1]["count"], 2);
    EXPECT_EQ(ranks[1]["infos"][0]["uuid"], b.uuid);
    EXPECT_EQ(ranks[1]["infos"][1]["uuid"], c.uuid);
    EXPECT_EQ(ranks[2]["rank"], 4);

    reply = Client().Post("/v1/ranking/get", {{"type", "0"}, {"range", "1"}}, b.token);
    EXPECT_EQ(reply.json["data"]["ranks"].size(), 1u);

    // Type 1 ranks around a player. d is in the last group, so a range of 1 adds just the group
    // above: ranks 2 and 4.
    reply = Client().Post("/v1/ranking/get", {{"type", "1"}, {"range", "1"}, {"uuid", d.uuid}}, b.token);
    ASSERT_TRUE(reply.Succeeded()) << reply.body;
    ASSERT_EQ(reply.json["data"]["ranks"].size(), 2u);
    EXPECT_EQ(reply.json["data"]["ranks"][0]["rank"], 2);
    EXPECT_EQ(reply.json["data"]["ranks"][1]["rank"], 4);

    for (const Fields& bad : {Fields{{"type", "2"}, {"range", "5"}}, Fields{{"type", "0"}, {"range", "-1"}},
                              Fields{{"type", "1"}, {"range", "5"}, {"uuid", "BotUuid"}},
                              Fields{{"type", "1"}, {"range", "5"}, {"uuid", "nobody"}},
                              Fields{{"type", "1"}, {"range", "5"}}, Fields{{"range", "5"}}}) {
        EXPECT_TRUE(Client().Post("/v1/ranking/get", bad, b.token).Failed()) << bad[0].second;
    }
}

TEST_F(ResultActions, RatingTextsReadBackAsTheStoredFloats)
{
    const Player a = Register("a");
    const Player b = Register("b");
    for (int i = 0; i < 7; ++i) SaveResult(a, a.uuid, b.uuid, i % 3 + 1);
    for (const Player& player : {a, b}) {
        const float stored = Rate(Account(player.uuid));
        const Reply status = Client().Post("/v1/users/status", {{"uuid", player.uuid}}, a.token);
        // The status action sends the rating as text and the ranking as a number; exact equality
        // means that neither may round away digits of the stored float.
        EXPECT_EQ(std::stof(status.json["data"]["profile"]["rate"].get<std::string>()), stored);
        const Reply around =
            Client().Post("/v1/ranking/get", {{"type", "1"}, {"range", "0"}, {"uuid", player.uuid}}, a.token);
        EXPECT_EQ(around.json["data"]["ranks"][0]["rate"].get<float>(), stored);
    }
}

}  // namespace
}  // namespace servertest
