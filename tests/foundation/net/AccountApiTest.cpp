/*
 * Runs the client's account requests against the real local server and checks both ends: the
 * parsed reply, and the request as the server recorded it. Every request is made through Call, and
 * tests that need a signed-in player first create an account and store it, since an omitted uuid
 * or token is taken from the stored values. Field order is compared as well as content, with
 * api_key last each time. A refusal can come as status 200 with a failed record or as 401 with no
 * record, and the tests keep the two apart.
 */
#include "RestClientTest.hpp"

#include "foundation/PrefsKey.hpp"

namespace nettest {
namespace {

using Strings = std::vector<std::string>;

// No account is stored at this point, so the request goes out with an empty token. The order of
// the names matters here as much as their presence.
TEST_F(RestClientTest, SignUpSendsItsFieldsInOrderWithTheStoredTokenHeaderAndTheKeyLast)
{
    const auto reply = Call([&] { return Api().SignUp("たろう", "Android", "abc12345xyz", 2, std::nullopt, {}); });
    ASSERT_TRUE(reply.IsSucceed());
    EXPECT_EQ(reply.responseCode(), 200);
    EXPECT_EQ(reply.receiveData()->uuid.size(), 32u);
    AddSecret(reply.receiveData()->token);
    AddSecret("abc12345xyz");

    const auto call = LastCall("users/register");
    EXPECT_EQ(FieldNames(call), (Strings{"name", "os_name", "gender", "pass", "api_key"}));
    EXPECT_EQ(FieldValue(call, "name"), "たろう");
    EXPECT_EQ(FieldValue(call, "gender"), "2");
    EXPECT_EQ(call["authorization"], "empty");  // nothing stored yet: exactly "Token "

    // The server answers an empty name with HTTP 200, so IsSucceed cannot rest on the response
    // code alone; the status in the record makes this a failure.
    const auto refused = Call([&] { return Api().SignUp("", "Android", "abc12345xyz", 2, std::nullopt, {}); });
    EXPECT_FALSE(refused.IsSucceed());
    EXPECT_EQ(refused.responseCode(), 200);
    ASSERT_TRUE(refused.receiveData().has_value());
    EXPECT_EQ(refused.receiveData()->status, "failed");
}

// An argument of std::nullopt means that the stored value is used. Most calls here leave uuid and
// token out, and the gender change passes both explicitly to cover the other path.
TEST_F(RestClientTest, AccountChangesFallBackToTheStoredUuidAndToken)
{
    const TestAccount account = CreateAccount("hanako", 3);
    StoreAccount(account);

    const auto name = Call([&] { return Api().ChangeName("はなこ", std::nullopt, std::nullopt, {}); });
    ASSERT_TRUE(name.IsSucceed());
    EXPECT_EQ(name.receiveData()->name, "はなこ");
    auto call = LastCall("users/change_name");
    EXPECT_EQ(FieldNames(call), (Strings{"uuid", "name", "api_key"}));
    EXPECT_EQ(FieldValue(call, "uuid"), account.uuid);
    // The server names the owner of the token it received. Since no token was passed, this shows
    // that the stored one was put in the header.
    EXPECT_EQ(call["token_owner"], account.uuid);

    const auto avatar = Call([&] { return Api().ChangeAvatar(4, std::nullopt, std::nullopt, {}); });
    ASSERT_TRUE(avatar.IsSucceed());
    EXPECT_EQ(avatar.receiveData()->avatar, 4);
    EXPECT_EQ(FieldNames(LastCall("users/change_avatar")), (Strings{"uuid", "avatar", "api_key"}));

    const auto gender = Call([&] { return Api().ChangeGender(2, account.uuid, account.token, {}); });
    ASSERT_TRUE(gender.IsSucceed());
    EXPECT_EQ(gender.receiveData()->gender, 2);

    const auto os = Call([&] { return Api().SetOsInfo("Android", std::nullopt, std::nullopt, {}); });
    EXPECT_TRUE(os.IsSucceed());
    EXPECT_EQ(FieldNames(LastCall("users/save_os_ver")), (Strings{"uuid", "os_name", "api_key"}));

    // These flags tell what the account holds after the avatar, gender and OS calls above. They
    // are optional in the record, so their presence is asserted before they are read.
    const auto check = Call([&] { return Api().CheckSaveParameter(std::nullopt, {}); });
    ASSERT_TRUE(check.IsSucceed());
    ASSERT_TRUE(check.receiveData()->is_save.has_value());
    EXPECT_TRUE(check.receiveData()->is_save->os);
    EXPECT_TRUE(check.receiveData()->is_save->pass);
    EXPECT_TRUE(check.receiveData()->is_save->avatar);
    EXPECT_TRUE(check.receiveData()->is_save->gender);

    const auto user = Call([&] { return Api().GetUserData(account.uuid, std::nullopt, {}); });
    ASSERT_TRUE(user.IsSucceed());
    // No uuid is supplied for the conversion, so the one in the result has to come from the reply
    // itself.
    const UserData shown = user.receiveData()->data->ConvertToUserData(std::nullopt);
    EXPECT_EQ(shown.Uuid(), account.uuid);
    EXPECT_EQ(shown.Name(), "はなこ");
    EXPECT_EQ(shown.UserProfile()->BattleCount(), 0);
    EXPECT_EQ(shown.UserProfile()->Rate(), 1500.0f);
    // The avatar was set to 4 above, but the converted profile still shows -1: this reply is not a
    // source for the avatar.
    EXPECT_EQ(shown.UserProfile()->AvatarId(), -1);
}

// The steps depend on their order. The password is saved first, and the recovery further down
// proves itself with that new password, not with the one the account was created with.
TEST_F(RestClientTest, PasswordAndTokenRequests)
{
    const TestAccount account = CreateAccount("jiro");
    StoreAccount(account);

    const auto saved = Call([&] { return Api().SavePassword("newpass12345", std::nullopt, {}); });
    ASSERT_TRUE(saved.IsSucceed());
    // Saving a password returns the token the account already had; the recovery below hands out a
    // different one.
    EXPECT_EQ(saved.receiveData()->token, account.token);
    AddSecret("newpass12345");
    auto call = LastCall("users/save_password");
    EXPECT_EQ(FieldNames(call), (Strings{"uuid", "pass", "api_key"}));
    EXPECT_EQ(FieldValue(call, "uuid"), account.uuid);

    const auto confirmed = Call([&] { return Api().CorrectPassword(account.uuid, std::nullopt, {}); });
    ASSERT_TRUE(confirmed.IsSucceed());
    EXPECT_EQ(FieldNames(LastCall("users/correct_password")), (Strings{"uuid", "api_key"}));

    // Recovery never sends the header, whatever token it is handed.
    const auto recovered = Call([&] { return Api().RecoveryToken("newpass12345", std::nullopt, account.token, {}); });
    ASSERT_TRUE(recovered.IsSucceed());
    EXPECT_NE(recovered.receiveData()->token, account.token);
    AddSecret(recovered.receiveData()->token);
    call = LastCall("users/recovery_token");
    EXPECT_EQ(call["authorization"], "absent");
    EXPECT_EQ(FieldNames(call), (Strings{"uuid", "pass", "api_key"}));
    EXPECT_EQ(FieldValue(call, "uuid"), account.uuid);
}

// Every row makes a request that must be refused and notes the response code and whether a record
// came with it. Bad values give 200 with a failed record, while a missing or foreign uuid gives
// 401 and no record.
TEST_F(RestClientTest, AccountRefusalsKeepTheirRecordOrHaveNone)
{
    const TestAccount account = CreateAccount("saburo");
    const TestAccount other = CreateAccount("shiro");
    StoreAccount(account);

    // The lambda is generic because each request has its own reply type. It uses EXPECT and not
    // ASSERT, since a fatal assertion needs a function that returns void.
    const auto refused = [](auto reply) -> std::pair<std::int64_t, bool> {
        EXPECT_FALSE(reply.IsSucceed());
        if (reply.receiveData()) {
            EXPECT_EQ(reply.receiveData()->status, "failed");
        }
        return {reply.responseCode(), reply.receiveData().has_value()};
    };
    // The rows stand in the same order as the requests below and are matched by index, so a new
    // case has to be added at the same position in both. The text serves as the failure message.
    const std::vector<std::tuple<const char*, std::int64_t, bool>> expected{
        {"name of 11", 200, true},      {"avatar 0", 200, true},     {"gender 9", 200, true},
        {"wrong pass", 200, true},      {"empty target", 200, true}, {"other's uuid", 401, false},
        {"no stored uuid", 401, false}, {"empty pass", 200, true}};
    std::vector<std::pair<std::int64_t, bool>> got;
    got.push_back(refused(Call([&] { return Api().ChangeName("12345678901", std::nullopt, std::nullopt, {}); })));
    got.push_back(refused(Call([&] { return Api().ChangeAvatar(0, std::nullopt, std::nullopt, {}); })));
    got.push_back(refused(Call([&] { return Api().ChangeGender(9, std::nullopt, std::nullopt, {}); })));
    got.push_back(refused(Call([&] { return Api().RecoveryToken("wrong-pass", std::nullopt, std::nullopt, {}); })));
    got.push_back(refused(Call([&] { return Api().GetUserData("", std::nullopt, {}); })));
    // The stored token belongs to another account than the uuid sent, which makes this a matter of
    // authorization and not of a bad value.
    got.push_back(refused(Call([&] { return Api().CorrectPassword(other.uuid, std::nullopt, {}); })));
    // Only the uuid is removed, so the next request has no account to name. Storing the account
    // again afterwards makes sure the final refusal is about the empty password.
    Prefs().deleteKey(PrefsKey::UuidKey);
    got.push_back(refused(Call([&] { return Api().CheckSaveParameter(std::nullopt, {}); })));
    StoreAccount(account);
    got.push_back(refused(Call([&] { return Api().SavePassword("", std::nullopt, {}); })));

    // The sizes are asserted first because the loop uses one index for both lists.
    ASSERT_EQ(got.size(), expected.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
        EXPECT_EQ(got[i].first, std::get<1>(expected[i])) << std::get<0>(expected[i]);
        EXPECT_EQ(got[i].second, std::get<2>(expected[i])) << std::get<0>(expected[i]);
    }
    // An empty target is sent empty, not replaced by the stored uuid.
    EXPECT_EQ(FieldValue(LastCall("users/status"), "uuid"), "");
    // Nothing of the refused changes was stored.
    for (const auto& stored : Server().Accounts())
        if (stored["uuid"] == account.uuid) {
            EXPECT_EQ(stored["name"], "saburo");
        }
}

TEST_F(RestClientTest, TheBotAccountHasAProfile)
{
    const TestAccount account = CreateAccount("goro");
    StoreAccount(account);
    const auto bot = Call([&] { return Api().GetUserData("BotUuid", std::nullopt, {}); });
    ASSERT_TRUE(bot.IsSucceed());
    // The caller supplies the uuid here, unlike for the player's own data, and the resulting user
    // carries it.
    const UserData user = bot.receiveData()->data->ConvertToUserData(std::string("BotUuid"));
    EXPECT_EQ(user.Uuid(), "BotUuid");
    EXPECT_EQ(user.UserProfile()->Rate(), 1500.0f);
}

}  // namespace
}  // namespace nettest
