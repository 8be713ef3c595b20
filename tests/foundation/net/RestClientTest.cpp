/*
 * Connects a phone to a local server and reads back what that server logged. The server is shared
 * through a static pointer, while the phone, its folder and the client are new for each test, so
 * SetUp resets the server before it builds the client. Call starts a request on the phone and
 * waits for it, after which LastCall, FieldNames and FieldValue tell what was really sent.
 */
#include "RestClientTest.hpp"

#include "foundation/PhoneSettings.hpp"
#include "foundation/PrefsKey.hpp"
#include "platform/services/PhoneServices.hpp"
#include "platform/storage/PhoneStorage.hpp"

namespace nettest {

void RestClientTest::SetUpTestSuite()
{
    // The pointer belongs to this base class, so derived fixtures share it. The check keeps a
    // running server from being replaced and leaked.
    if (_server == nullptr) _server = new LocalServer();
}

void RestClientTest::TearDownTestSuite()
{
    delete _server;
    // Back to null, so that the next suite starts a server of its own.
    _server = nullptr;
}

void RestClientTest::SetUp()
{
    Server().Reset();
    platform::PhoneStorage::install(phone.context(), _data.path());
    platform::PhoneServices::install(phone.context(), {});
    platform::Settings settings;
    settings.restBaseUrl = Server().RestBaseUrl();
    settings.apiKey = ApiKey;
    settings.storageBaseUrl = Server().Address();
    PhoneSettings::Install(phone.context(), settings);
    // Built last and with the phone current, because a client made without arguments reads the
    // settings installed just above.
    _api = phone.run([] { return std::make_shared<Network::Api::OstrelApi>(); });
}

void RestClientTest::TearDown()
{
    std::vector<std::string> secrets = _secrets;
    secrets.emplace_back(ApiKey);
    // Empty secrets are skipped: find("") matches at position 0, so each log line would count as a
    // leak.
    for (const auto& entry : phone.log().entries())
        for (const auto& secret : secrets)
            if (!secret.empty()) {
                EXPECT_EQ(entry.text.find(secret), std::string::npos) << "a secret was logged: " << entry.text;
            }
}

platform::PreferencesStore& RestClientTest::Prefs()
{
    return platform::PhoneStorage::of(phone.context()).preferences();
}

TestAccount RestClientTest::CreateAccount(const std::string& name, int gender)
{
    TestAccount account;
    account.name = name;
    // The password depends on the name: "wire" gives "passwire0123".
    account.pass = "pass" + name + "0123";
    const auto signUp = Call([&] { return Api().SignUp(name, "Android", account.pass, gender, std::string(), {}); });
    EXPECT_TRUE(signUp.IsSucceed());
    account.uuid = signUp.receiveData()->uuid;
    account.token = signUp.receiveData()->token;
    // Confirming needs the uuid and token from the sign-up answer, so it has to come second.
    const auto confirm = Call([&] { return Api().CorrectPassword(account.uuid, account.token, {}); });
    EXPECT_TRUE(confirm.IsSucceed());
    AddSecret(account.token);
    AddSecret(account.pass);
    return account;
}

void RestClientTest::StoreAccount(const TestAccount& account)
{
    Prefs().setString(PrefsKey::UuidKey, account.uuid);
    Prefs().setProtectedString(PrefsKey::TokenKey, account.token);
    Prefs().setProtectedString(PrefsKey::RecoveryPasswordKey, account.pass);
}

nlohmann::json RestClientTest::LastCall(const std::string& action)
{
    // Searches from the end, so the latest of several calls wins. An action that was not seen
    // fails the test and gives an empty object, from which FieldNames makes an empty list.
    const nlohmann::json calls = Server().Calls();
    for (auto it = calls.rbegin(); it != calls.rend(); ++it)
        if ((*it)["action"] == action) return *it;
    ADD_FAILURE() << "the server saw no " << action;
    return nlohmann::json::object();
}

std::vector<std::string> RestClientTest::FieldNames(const nlohmann::json& call)
{
    std::vector<std::string> names;
    // Fields are kept as name and value pairs in an array, so the names come out in the order the
    // server logged them.
    for (const auto& field : call.value("fields", nlohmann::json::array())) names.push_back(field[0]);
    return names;
}

std::string RestClientTest::FieldValue(const nlohmann::json& call, const std::string& name)
{
    // The first match wins. "(absent)" tells a missing field from one that was sent empty.
    for (const auto& field : call.value("fields", nlohmann::json::array()))
        if (field[0] == name) return field[1];
    return "(absent)";
}

int RestClientTest::CallCount(const std::string& action)
{
    int count = 0;
    for (const auto& call : Server().Calls())
        if (call["action"] == action) ++count;
    return count;
}

}  // namespace nettest
