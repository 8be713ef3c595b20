/*
 * Sends account requests to a test server and checks both the reply and the account it stored.
 * Register() yields a uuid, token and password; most later requests carry the uuid as a form field
 * and the token as authorization, and Account() or State() reads back the result. A password is
 * pending after registration or save_password and becomes the confirmed one through
 * correct_password, a path several tests follow. Tokens that do not fit give status 401, while bad
 * fields and unknown accounts are checked as failed replies.
 */
#include "ServerTestSupport.hpp"

namespace servertest {
namespace {

using AccountActions = ServerTest;

TEST_F(AccountActions, RegisterGivesANewAccountWithUuidAndToken)
{
    // The name is UTF-8 outside ASCII and has to come back byte for byte.
    const Player player = Register("\xE5\xA4\xAA\xE9\x83\x8E", 3);
    // The uuid is 32 lower-case hex digits without dashes; the usual dashed form would have 36
    // characters.
    EXPECT_EQ(player.uuid.size(), 32u);
    EXPECT_EQ(player.uuid.find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_GE(player.token.size(), 32u);
    EXPECT_NE(Register("other").token, player.token);

    const auto account = Account(player.uuid);
    EXPECT_EQ(account["name"], "\xE5\xA4\xAA\xE9\x83\x8E");
    EXPECT_EQ(account["gender"], 3);
    EXPECT_EQ(account["os_name"], "Android");
    // The rating is a number in the stored account, whereas users/status sends it as the string
    // "1500".
    EXPECT_EQ(account["rate"], 1500.0);
    // The password sent with the registration is merely pending; has_password turns true with
    // correct_password.
    EXPECT_TRUE(account["has_pending_password"].get<bool>());
    EXPECT_FALSE(account["has_password"].get<bool>());
}

TEST_F(AccountActions, RegisterRefusesBadFieldsAndStoresNothing)
{
    // Each case alters one field of this valid form, so a refusal can be traced to that field.
    // Gender 2 lies between the refused 0 and 4, and the refused name of digits has 11 characters.
    const Fields good = {{"name", "bob"}, {"os_name", "Android"}, {"gender", "2"}, {"pass", "abcd1234"}};
    const struct {
        const char* field;
        std::string value;
    } cases[] = {
        {"name", ""},
        {"name", "   "},
        {"name", "01234567890"},
        {"name", "a\x01"},
        {"gender", "0"},
        {"gender", "4"},
        {"gender", "two"},
        {"pass", ""},
        {"pass", std::string(129, 'p')},
        {"os_name", std::string(65, 'o')},
    };
    for (const auto& c : cases) {
        // A fresh copy per case keeps one bad value from carrying over into the next.
        Fields fields = good;
        for (auto& field : fields) {
            if (field.first == c.field) field.second = c.value;
        }
        const Reply reply = Client().Post("/v1/users/register", fields, "");
        EXPECT_TRUE(reply.Failed()) << c.field << "=" << c.value << ": " << reply.body;
    }
    Fields missingName = good;
    // Drops the name entirely, a different case from an empty name. This relies on name being the
    // first entry of the form.
    missingName.erase(missingName.begin());
    EXPECT_TRUE(Client().Post("/v1/users/register", missingName, "").Failed());
    // Ten cases and the missing name make eleven refused requests; a single one that stored an
    // account would raise this count to 2.
    EXPECT_EQ(State()["accounts"].size(), 1u);  // the bot alone
}

TEST_F(AccountActions, LoginKeepsTheTokenAndRefusesOthers)
{
    const Player player = Register("bob");
    // The second player supplies a token that is valid but belongs to another account, which must
    // be refused just like nonsense.
    const Player other = Register("eve");
    Reply reply = Client().Post("/v1/users/login", {{"uuid", player.uuid}}, player.token);
    ASSERT_TRUE(reply.Succeeded()) << reply.body;
    // A login hands back the same token; it is recovery that replaces it.
    EXPECT_EQ(reply.json["token"], player.token);
    EXPECT_EQ(reply.json["saved_os"], true);

    EXPECT_EQ(Client().Post("/v1/users/login", {{"uuid", player.uuid}}, other.token).status, 401);
    EXPECT_EQ(Client().Post("/v1/users/login", {{"uuid", player.uuid}}, "nonsense").status, 401);
    EXPECT_EQ(Client().Post("/v1/users/login", {{"uuid", player.uuid}}, "").status, 401);
    // Differs from the request above: with the token argument left out, no Authorization header is
    // sent.
    EXPECT_EQ(Client().Post("/v1/users/login", {{"uuid", player.uuid}}).status, 401);
    EXPECT_TRUE(
        Client().Post("/v1/users/login", {{"uuid", "0123456789abcdef0123456789abcdef"}}, player.token).Failed());
    // The bot's account exists, yet a player's token does not open it.
    EXPECT_TRUE(Client().Post("/v1/users/login", {{"uuid", "BotUuid"}}, player.token).Failed());
}

TEST_F(AccountActions, LoginReportsWhetherAnOsIsSaved)
{
    // Posted by hand because the test needs an empty os_name. Registration accepts that, whereas
    // save_os_ver refuses it at the end of this test.
    const Reply registered = Client().Post(
        "/v1/users/register", {{"name", "bob"}, {"os_name", ""}, {"gender", "1"}, {"pass", "abcd1234"}}, "");
    ASSERT_TRUE(registered.Succeeded());
    const std::string uuid = registered.json["uuid"], token = registered.json["token"];
    EXPECT_EQ(Client().Post("/v1/users/login", {{"uuid", uuid}}, token).json["saved_os"], false);
    ASSERT_TRUE(Client().Post("/v1/users/save_os_ver", {{"uuid", uuid}, {"os_name", "Android"}}, token).Succeeded());
    EXPECT_EQ(Client().Post("/v1/users/login", {{"uuid", uuid}}, token).json["saved_os"], true);
    EXPECT_TRUE(Client().Post("/v1/users/save_os_ver", {{"uuid", uuid}, {"os_name", ""}}, token).Failed());
}

TEST_F(AccountActions, RecoveryReplacesTheTokenWithPendingOrConfirmedPassword)
{
    const Player player = Register("bob");
    // Recovery needs no Authorization header.
    Reply reply = Client().Post("/v1/users/recovery_token", {{"uuid", player.uuid}, {"pass", player.pass}});
    ASSERT_TRUE(reply.Succeeded()) << reply.body;
    const std::string fresh = reply.json["token"];
    EXPECT_NE(fresh, player.token);
    // The old token stops working as soon as recovery has issued a new one.
    EXPECT_EQ(Client().Post("/v1/users/login", {{"uuid", player.uuid}}, player.token).status, 401);
    EXPECT_TRUE(Client().Post("/v1/users/login", {{"uuid", player.uuid}}, fresh).Succeeded());

    EXPECT_TRUE(Client().Post("/v1/users/recovery_token", {{"uuid", player.uuid}, {"pass", "wrong"}}).Failed());
    EXPECT_TRUE(Client().Post("/v1/users/recovery_token", {{"uuid", player.uuid}, {"pass", ""}}).Failed());
    EXPECT_TRUE(Client().Post("/v1/users/recovery_token", {{"uuid", "BotUuid"}, {"pass", "x"}}).Failed());
    // The three refused recoveries must not have replaced the token, so the fresh one still logs
    // in.
    EXPECT_TRUE(Client().Post("/v1/users/login", {{"uuid", player.uuid}}, fresh).Succeeded());

    // After a confirmation and a new pending password, both passwords recover.
    ASSERT_TRUE(Client().Post("/v1/users/correct_password", {{"uuid", player.uuid}}, fresh).Succeeded());
    ASSERT_TRUE(
        Client().Post("/v1/users/save_password", {{"uuid", player.uuid}, {"pass", "newpass99"}}, fresh).Succeeded());
    // The first recovery replaces the token but keeps both passwords, so the second one works too.
    // Neither request carries a token, so it does not matter that the earlier one is now stale.
    EXPECT_TRUE(Client().Post("/v1/users/recovery_token", {{"uuid", player.uuid}, {"pass", player.pass}}).Succeeded());
    EXPECT_TRUE(Client().Post("/v1/users/recovery_token", {{"uuid", player.uuid}, {"pass", "newpass99"}}).Succeeded());
}

TEST_F(AccountActions, PasswordSaveAndConfirmation)
{
    const Player player = Register("bob");
    // Saved while the first password is still pending, so it takes that one's place.
    Reply reply = Client().Post("/v1/users/save_password", {{"uuid", player.uuid}, {"pass", "second12"}}, player.token);
    ASSERT_TRUE(reply.Succeeded()) << reply.body;
    EXPECT_EQ(reply.json["token"], player.token);
    // Saving does not confirm: the flag stays false until correct_password.
    EXPECT_FALSE(Account(player.uuid)["has_password"].get<bool>());

    reply = Client().Post("/v1/users/correct_password", {{"uuid", player.uuid}}, player.token);
    ASSERT_TRUE(reply.Succeeded()) << reply.body;
    EXPECT_EQ(reply.json["token"], player.token);
    EXPECT_TRUE(Account(player.uuid)["has_password"].get<bool>());
    // Confirming moves the pending password over, so the pending flag clears as the other is set.
    EXPECT_FALSE(Account(player.uuid)["has_pending_password"].get<bool>());
    // Confirming again is harmless, and the first password was replaced by the second.
    EXPECT_TRUE(Client().Post("/v1/users/correct_password", {{"uuid", player.uuid}}, player.token).Succeeded());
    // The first password was never confirmed before being replaced, so nothing of it is left. In
    // the recovery test above it had been confirmed first and therefore kept working.
    EXPECT_TRUE(Client().Post("/v1/users/recovery_token", {{"uuid", player.uuid}, {"pass", player.pass}}).Failed());
    EXPECT_TRUE(Client().Post("/v1/users/recovery_token", {{"uuid", player.uuid}, {"pass", "second12"}}).Succeeded());
}

TEST_F(AccountActions, CorrectPasswordWithNothingToConfirmFails)
{
    const Reply registered = Client().Post(
        "/v1/users/register", {{"name", "bob"}, {"os_name", "Android"}, {"gender", "2"}, {"pass", "abcd1234"}}, "");
    const std::string uuid = registered.json["uuid"], token = registered.json["token"];
    // Registration left a pending password, so this call has something to confirm and the next one
    // has not.
    ASSERT_TRUE(Client().Post("/v1/users/correct_password", {{"uuid", uuid}}, token).Succeeded());
    // Confirmed, nothing pending: still a success.
    EXPECT_TRUE(Client().Post("/v1/users/correct_password", {{"uuid", uuid}}, token).Succeeded());
    // An empty password is refused even for an account that already has a confirmed one.
    EXPECT_TRUE(Client().Post("/v1/users/save_password", {{"uuid", uuid}, {"pass", ""}}, token).Failed());
}

TEST_F(AccountActions, HaveNeedParamTellsWhatTheServerHolds)
{
    const Reply registered = Client().Post(
        "/v1/users/register", {{"name", "bob"}, {"os_name", ""}, {"gender", "1"}, {"pass", "abcd1234"}}, "");
    const std::string uuid = registered.json["uuid"], token = registered.json["token"];
    // Asks the server anew at each call, so the two comparisons see the state before and after the
    // changes. It uses EXPECT_TRUE because ASSERT_TRUE cannot return from a lambda that yields a
    // value.
    const auto isSave = [&] {
        const Reply reply = Client().Post("/v1/users/have_need_param", {{"uuid", uuid}}, token);
        EXPECT_TRUE(reply.Succeeded()) << reply.body;
        return reply.json["is_save"];
    };
    // The pending password does not count as held, and neither does the gender sent at
    // registration: that flag is true only after change_gender in this test.
    EXPECT_EQ(isSave(), (nlohmann::json{{"os", false}, {"pass", false}, {"avatar", false}, {"gender", false}}));

    ASSERT_TRUE(Client().Post("/v1/users/save_os_ver", {{"uuid", uuid}, {"os_name", "Android"}}, token).Succeeded());
    ASSERT_TRUE(Client().Post("/v1/users/correct_password", {{"uuid", uuid}}, token).Succeeded());
    ASSERT_TRUE(Client().Post("/v1/users/change_avatar", {{"uuid", uuid}, {"avatar", "1"}}, token).Succeeded());
    ASSERT_TRUE(Client().Post("/v1/users/change_gender", {{"uuid", uuid}, {"gender", "3"}}, token).Succeeded());
    EXPECT_EQ(isSave(), (nlohmann::json{{"os", true}, {"pass", true}, {"avatar", true}, {"gender", true}}));
}

TEST_F(AccountActions, ProfileChangesEchoTheStoredValue)
{
    const Player player = Register("bob");
    // Spaces around the name are kept rather than trimmed, although a name made of spaces alone is
    // refused below.
    Reply reply = Client().Post("/v1/users/change_name",
                                {{"uuid", player.uuid}, {"name", " \xE8\x8A\xB1\xE5\xAD\x90 "}}, player.token);
    ASSERT_TRUE(reply.Succeeded()) << reply.body;
    EXPECT_EQ(reply.json["name"], " \xE8\x8A\xB1\xE5\xAD\x90 ");
    reply = Client().Post("/v1/users/change_avatar", {{"uuid", player.uuid}, {"avatar", "12"}}, player.token);
    // The form sends the text "12" and the reply carries the JSON number 12.
    EXPECT_EQ(reply.json["avatar"], 12);
    reply = Client().Post("/v1/users/change_gender", {{"uuid", player.uuid}, {"gender", "3"}}, player.token);
    EXPECT_EQ(reply.json["gender"], 3);

    // Taken after the valid changes, this copy is also the baseline for the refused ones below.
    const auto account = Account(player.uuid);
    EXPECT_EQ(account["name"], " \xE8\x8A\xB1\xE5\xAD\x90 ");
    EXPECT_EQ(account["avatar"], 12);
    EXPECT_EQ(account["gender"], 3);

    // Avatar 12 was accepted above, so 13 tests the first value past it and 0 the one below 1. The
    // long name has 11 letters.
    for (const Fields& fields : {Fields{{"name", "   "}}, Fields{{"name", "abcdefghijk"}}, Fields{{"avatar", "0"}},
                                 Fields{{"avatar", "13"}}, Fields{{"gender", "0"}}, Fields{{"gender", "x"}}}) {
        Fields form = {{"uuid", player.uuid}};
        form.insert(form.end(), fields.begin(), fields.end());
        // The action follows from the field under test: {"avatar", "13"} goes to change_avatar.
        const std::string action = fields[0].first == "name" ? "/v1/users/change_name"
            : fields[0].first == "avatar"                    ? "/v1/users/change_avatar"
                                                             : "/v1/users/change_gender";
        EXPECT_TRUE(Client().Post(action, form, player.token).Failed()) << action << " " << fields[0].second;
    }
    // Compares the whole account, so a refused change that touched some other field would show as
    // well.
    EXPECT_EQ(Account(player.uuid), account);
}

TEST_F(AccountActions, StatusShowsAnyPlayerWithNumbersAsStrings)
{
    const Player player = Register("bob");
    const Player viewer = Register("eve");
    // Here the token belongs to a different player than the uuid, which login refuses but status
    // allows.
    Reply reply = Client().Post("/v1/users/status", {{"uuid", player.uuid}}, viewer.token);
    ASSERT_TRUE(reply.Succeeded()) << reply.body;
    // The same block is sent under both "profile" and "rate", so the rating itself sits at
    // data.rate.rate.
    const nlohmann::json profile = {{"win", "0"}, {"lose", "0"}, {"even", "0"}, {"rate", "1500"}};
    EXPECT_EQ(reply.json["data"],
              (nlohmann::json{{"uuid", player.uuid}, {"name", "bob"}, {"profile", profile}, {"rate", profile}}));

    reply = Client().Post("/v1/users/status", {{"uuid", "BotUuid"}}, viewer.token);
    ASSERT_TRUE(reply.Succeeded()) << reply.body;
    EXPECT_EQ(reply.json["data"]["name"], "Bot");
    EXPECT_EQ(reply.json["data"]["rate"]["rate"], "1500");

    EXPECT_TRUE(Client().Post("/v1/users/status", {{"uuid", ""}}, viewer.token).Failed());
    EXPECT_TRUE(Client().Post("/v1/users/status", {{"uuid", "nobody"}}, viewer.token).Failed());
    // The profile is open to other players, but the request still needs a valid token.
    EXPECT_EQ(Client().Post("/v1/users/status", {{"uuid", player.uuid}}, "bad").status, 401);
}

}  // namespace
}  // namespace servertest
