/*
 * Sends requests the server has to refuse and checks that they leave no trace. SetUp() registers a
 * player and keeps a copy of the state, which most tests compare with the state at their end.
 * PostBody() sends a body exactly as written, for faults in the form, key or content type;
 * Client().Post() serves where the form is well made and a value or path is at fault. The last
 * test also stores an odd but valid name.
 */
#include "ServerTestSupport.hpp"

namespace servertest {
namespace {

class BadInput : public ServerTest {
protected:
    // The base class goes first because registering needs its server. The copy is taken after the
    // registration, so the player belongs to the baseline.
    void SetUp() override
    {
        ServerTest::SetUp();
        player = Register("bob");
        before = State();
    }

    void ExpectNothingStored()
    {
        const auto after = State();
        EXPECT_EQ(after["accounts"], before["accounts"]);
        EXPECT_EQ(after["games"], before["games"]);
    }

    // Sends the player's valid token, so a refusal comes from the body or its type. The caller has
    // to put the uuid and Key() into the body.
    Reply PostBody(const std::string& action, const std::string& body,
                   const std::string& contentType = "application/x-www-form-urlencoded")
    {
        return Client().PostRaw("/v1/" + action, body, contentType, "Token " + player.token);
    }

    std::string Key() const { return std::string("api_key=") + ApiKey; }

    Player player;
    nlohmann::json before;
};

TEST_F(BadInput, AWrongOrMissingApiKeyGets403WithAnEmptyBody)
{
    // The last entry is the right key plus one character, so a match on the beginning alone would
    // be caught.
    for (const std::string& key : {std::string("api_key=wrong"), std::string("api_key="), std::string("x=1"),
                                   std::string("api_key=") + ApiKey + "x"}) {
        const Reply reply = PostBody("users/change_name", "uuid=" + player.uuid + "&name=evil&" + key);
        EXPECT_EQ(reply.status, 403) << key;
        EXPECT_TRUE(reply.body.empty());
    }
    const Reply signUp = Client().PostRaw("/v1/users/register", "name=x&os_name=A&gender=2&pass=abcdefgh",
                                          "application/x-www-form-urlencoded", "Token ");
    EXPECT_EQ(signUp.status, 403);
    ExpectNothingStored();
}

TEST_F(BadInput, MalformedFormsGetAClearRefusal)
{
    const std::string uuid = "uuid=" + player.uuid;
    // Each body has a valid key and one flaw: a trailing &, a bad percent escape, bytes that are
    // not UTF-8, a name without =, a name given twice, or an empty pair.
    for (const std::string& body :
         {uuid + "&name=evil&" + Key() + "&", uuid + "&name=%zz&" + Key(), uuid + "&name=%FF%FE&" + Key(),
          uuid + "&name&" + Key(), uuid + "&name=a&name=b&" + Key(), uuid + "&&name=evil&" + Key()}) {
        const Reply reply = PostBody("users/change_name", body);
        EXPECT_EQ(reply.status, 400) << body;
        EXPECT_EQ(reply.json.value("status", ""), "failed") << body;
        EXPECT_FALSE(reply.json.value("error", "").empty()) << body;
    }
    // This body has no api_key field, yet the answer is 415 and not 403: the content type is
    // judged before the key.
    const Reply json =
        PostBody("users/change_name", R"({"uuid":")" + player.uuid + R"(","name":"evil"})", "application/json");
    EXPECT_EQ(json.status, 415);
    ExpectNothingStored();
}

TEST_F(BadInput, OversizedBodiesAndFieldsAreRefused)
{
    // The name alone is one byte over the limit, whatever the other fields add.
    const std::string huge(server::OstrelServer::MaxBodyBytes + 1, 'a');
    Reply reply = PostBody("users/change_name", "uuid=" + player.uuid + "&name=" + huge + "&" + Key());
    EXPECT_EQ(reply.status, 413);

    const std::string longName(200, 'n');
    reply = Client().Post("/v1/users/change_name", {{"uuid", player.uuid}, {"name", longName}}, player.token);
    EXPECT_TRUE(reply.Failed());
    reply = Client().Post("/v1/users/save_password", {{"uuid", player.uuid}, {"pass", std::string(4000, 'p')}},
                          player.token);
    EXPECT_TRUE(reply.Failed());
    reply = Client().Post("/v1/users/save_os_ver", {{"uuid", player.uuid}, {"os_name", std::string(500, 'o')}},
                          player.token);
    EXPECT_TRUE(reply.Failed());
    ExpectNothingStored();
}

TEST_F(BadInput, UnknownActionsGet404)
{
    for (const char* path : {"/v1/users/delete", "/v1/users/login/extra", "/v1/", "/v1/admin"}) {
        const Reply reply = Client().Post(path, {{"uuid", player.uuid}}, player.token);
        EXPECT_EQ(reply.status, 404) << path;
    }
    // A known path with the wrong method is answered like an unknown one, with 404 and not 405.
    EXPECT_EQ(Client().Get("/v1/users/login").status, 404);
    EXPECT_EQ(Client().Post("/users/login", {{"uuid", player.uuid}}, player.token).status, 404);
    ExpectNothingStored();
}

TEST_F(BadInput, UrlParametersAreNotFormFields)
{
    // The name stands in the URL alone, so the form counts as lacking it.
    const Reply reply = Client().PostRaw("/v1/users/change_name?name=evil", "uuid=" + player.uuid + "&" + Key(),
                                         "application/x-www-form-urlencoded", "Token " + player.token);
    EXPECT_TRUE(reply.Failed()) << reply.body;
    ExpectNothingStored();
}

TEST_F(BadInput, TextThatLooksLikeSqlIsStoredAsText)
{
    const std::string name = "'; DROP--";
    const Reply reply = Client().Post("/v1/users/change_name", {{"uuid", player.uuid}, {"name", name}}, player.token);
    ASSERT_TRUE(reply.Succeeded());
    EXPECT_EQ(Account(player.uuid)["name"], name);
    // The text must match no account; read as a condition, it would match them all.
    EXPECT_TRUE(Client().Post("/v1/users/status", {{"uuid", "' OR '1'='1"}}, player.token).Failed());
}

}  // namespace
}  // namespace servertest
