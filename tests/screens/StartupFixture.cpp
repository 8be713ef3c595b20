/*
 * Gives each test a reset server and a new phone, and afterwards searches the log and the saved
 * files for secrets. The server is shared by the tests of a suite, while phones come and go over
 * the same two folders, which is how a restart is played. Tokens and recovery passwords are
 * collected before a phone is dropped, so TearDown can look for those of earlier phones too.
 */
#include "StartupFixture.hpp"

#include <fstream>
#include <sstream>

#include "foundation/PrefsKey.hpp"

namespace screentest {

void StartupFixture::SetUpTestSuite()
{
    if (_server == nullptr) _server = new nettest::LocalServer();
}

void StartupFixture::TearDownTestSuite()
{
    delete _server;
    _server = nullptr;
}

void StartupFixture::SetUp()
{
    Server().Reset();
    NewPhone();
}

Phone& StartupFixture::NewPhone()
{
    if (_phone) RememberSecrets();
    // The old phone must be gone, its preferences saved, before the new one opens the same
    // folders.
    _phone.reset();
    _phone = std::make_unique<Phone>(data.path(), Server().Address(), nettest::ApiKey, state.path());
    return *_phone;
}

void StartupFixture::RememberSecrets()
{
    for (const char* key : {PrefsKey::TokenKey, PrefsKey::RecoveryPasswordKey}) {
        const std::string value = _phone->prefs().getString(key, "");
        // An empty value is skipped because find would match it in every text.
        if (!value.empty()) secrets.push_back(value);
    }
}

void StartupFixture::ExpectNoSecretIn(const std::filesystem::path& folder, const std::vector<std::string>& secrets)
{
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file()) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        for (const auto& secret : secrets)
            EXPECT_EQ(text.str().find(secret), std::string::npos) << "a secret in the clear in " << entry.path();
    }
}

void StartupFixture::TearDown()
{
    RememberSecrets();
    std::vector<std::string> all = secrets;
    all.emplace_back(nettest::ApiKey);
    for (const auto& entry : _phone->harness.log().entries())
        for (const auto& secret : all)
            EXPECT_EQ(entry.text.find(secret), std::string::npos) << "logged: " << entry.text;
    // The files are searched only after this, so what the phone writes on closing is covered too.
    _phone.reset();  // saves the preferences
    ExpectNoSecretIn(data.path(), all);
    ExpectNoSecretIn(state.path(), all);
}

int StartupFixture::CallCount(const std::string& action)
{
    int count = 0;
    for (const auto& call : Server().Calls())
        if (call["action"] == action) ++count;
    return count;
}

int StartupFixture::PlayerAccountCount()
{
    int count = 0;
    for (const auto& account : Server().Accounts())
        if (account.value("uuid", "") != "BotUuid") ++count;
    return count;
}

}  // namespace screentest
