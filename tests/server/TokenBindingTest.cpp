/*
 * Sends requests that act for one account with the right token, another account's token and
 * malformed headers, then checks the status codes and the stored state. The fixture registers two
 * players before each test, and ActingRequests() builds its forms from the first of them. The
 * refusal tests and the test of the owner's token share that table, so a 401 can be put down to
 * the token and not to a bad form. The remaining tests cover games with two players, reads that
 * are open to other accounts, and the replacement of a token.
 */
#include "ServerTestSupport.hpp"

namespace servertest {
namespace {

class TokenBinding : public ServerTest {
protected:
    void SetUp() override
    {
        ServerTest::SetUp();
        owner = Register("owner");
        intruder = Register("intruder");
    }

    // Every action that acts for the account named in its form, with fields that would succeed.
    std::vector<std::pair<std::string, Fields>> ActingRequests() const
    {
        // The forms are built from owner at each call, so SetUp() must have run. The result/save
        // entry has no uuid field: there the owner is named as black.
        return {
            {"users/have_need_param", {{"uuid", owner.uuid}}},
            {"users/save_password", {{"uuid", owner.uuid}, {"pass", "stolen123"}}},
            {"users/correct_password", {{"uuid", owner.uuid}}},
            {"users/save_os_ver", {{"uuid", owner.uuid}, {"os_name", "Other"}}},
            {"users/change_name", {{"uuid", owner.uuid}, {"name", "hacked"}}},
            {"users/change_avatar", {{"uuid", owner.uuid}, {"avatar", "5"}}},
            {"users/change_gender", {{"uuid", owner.uuid}, {"gender", "3"}}},
            {"record/get", {{"uuid", owner.uuid}, {"limit", "30"}, {"begin_index", "0"}}},
            {"record/count", {{"uuid", owner.uuid}}},
            {"result/save", {{"black", owner.uuid}, {"white", "BotUuid"}, {"record", "f5"}, {"result", "2"}}},
            {"users/login", {{"uuid", owner.uuid}}},
        };
    }

    Player owner, intruder;
};

TEST_F(TokenBinding, AnotherAccountsTokenGets401AndChangesNothing)
{
    // Taken after both registrations. Comparing it with the later snapshot catches a request that
    // is answered with 401 but still writes.
    const auto before = State();
    for (const auto& [action, fields] : ActingRequests()) {
        EXPECT_EQ(Client().Post("/v1/" + action, fields, intruder.token).status, 401) << action;
    }
    const auto after = State();
    EXPECT_EQ(after["accounts"], before["accounts"]);
    // A stored result adds a game, which the comparison of accounts alone need not show.
    EXPECT_TRUE(after["games"].empty());
}

TEST_F(TokenBinding, MissingEmptyOrUnknownTokensGet401)
{
    // From no header at all to near misses. With the token "abc" the last two send "abcx" and
    // "bc", so a check by prefix or substring would be caught here.
    const std::optional<std::string> headers[] = {std::nullopt,
                                                  "Token ",
                                                  "Token",
                                                  "token " + owner.token,
                                                  "Bearer " + owner.token,
                                                  "Token " + owner.token + "x",
                                                  "Token " + owner.token.substr(1)};
    for (const auto& header : headers) {
        for (const auto& [action, fields] : ActingRequests()) {
            // The table's entries are const here, so the extra api_key goes into a copy. With the
            // key in place, the header is what remains to be refused.
            Fields form = fields;
            form.emplace_back("api_key", ApiKey);
            const Reply reply =
                Client().PostRaw("/v1/" + action, EncodeForm(form), "application/x-www-form-urlencoded", header);
            EXPECT_EQ(reply.status, 401) << action << " with " << header.value_or("(none)");
        }
        // Another account's token may do these reads, so they are not in ActingRequests(), yet
        // they still need a valid token. The form joins the fields of both actions.
        for (const char* action : {"users/status", "ranking/get"}) {
            const Fields form = {{"uuid", owner.uuid}, {"type", "0"}, {"range", "10"}, {"api_key", ApiKey}};
            const Reply reply = Client().PostRaw(std::string("/v1/") + action, EncodeForm(form),
                                                 "application/x-www-form-urlencoded", header);
            EXPECT_EQ(reply.status, 401) << action << " with " << header.value_or("(none)");
        }
    }
    EXPECT_TRUE(State()["games"].empty());
}

TEST_F(TokenBinding, TheOwnersTokenActs)
{
    // The entries run in order against the same server, and the later ones rely on owner.token
    // outliving the earlier ones, the password change included. An action that replaces the token
    // would have to come last.
    for (const auto& [action, fields] : ActingRequests()) {
        EXPECT_TRUE(Client().Post("/v1/" + action, fields, owner.token).Succeeded()) << action;
    }
}

TEST_F(TokenBinding, AResultNeedsTheTokenOfOneOfItsPlayers)
{
    const Player third = Register("third");
    const Fields game = {{"black", owner.uuid}, {"white", third.uuid}, {"record", "f5"}, {"result", "1"}};
    // The intruder is neither black nor white in this game, while each of the two players may
    // upload it.
    EXPECT_EQ(Client().Post("/v1/result/save", game, intruder.token).status, 401);
    EXPECT_TRUE(Client().Post("/v1/result/save", game, third.token).Succeeded());
    EXPECT_TRUE(Client().Post("/v1/result/save", game, owner.token).Succeeded());
    // Three posts, one refused: the two accepted uploads of the same game are stored separately,
    // which gives 2.
    EXPECT_EQ(GameCount(), 2u);
}

TEST_F(TokenBinding, ReadsOfOtherPlayersNeedOnlyAValidToken)
{
    EXPECT_TRUE(Client().Post("/v1/users/status", {{"uuid", owner.uuid}}, intruder.token).Succeeded());
    EXPECT_TRUE(Client()
                    .Post("/v1/ranking/get", {{"type", "1"}, {"range", "5"}, {"uuid", owner.uuid}}, intruder.token)
                    .Succeeded());
}

TEST_F(TokenBinding, ARecoveredTokenReplacesTheOldOne)
{
    const Reply reply = Client().Post("/v1/users/recovery_token", {{"uuid", owner.uuid}, {"pass", owner.pass}});
    // Fatal on failure, because the lines below need the token from this reply.
    ASSERT_TRUE(reply.Succeeded());
    const std::string fresh = reply.json["token"];
    EXPECT_EQ(Client().Post("/v1/record/count", {{"uuid", owner.uuid}}, owner.token).status, 401);
    EXPECT_TRUE(Client().Post("/v1/record/count", {{"uuid", owner.uuid}}, fresh).Succeeded());
    // Recovery touches one account only: the other player's token keeps working.
    EXPECT_TRUE(Client().Post("/v1/record/count", {{"uuid", intruder.uuid}}, intruder.token).Succeeded());
}

}  // namespace
}  // namespace servertest
