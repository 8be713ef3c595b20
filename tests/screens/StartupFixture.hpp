#pragma once
// One local server per suite, reset before each test, and a phone on a fresh data folder.
// After each test no log line and no file of the data and state folders holds the api
// key or a credential in the clear.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "LocalServer.hpp"
#include "ScreenTest.hpp"
#include "tests/support/TempFolder.hpp"

namespace screentest {

class StartupFixture : public ::testing::Test {
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;
    void TearDown() override;

    nettest::LocalServer& Server() { return *_server; }
    Phone& NewPhone();  // another start of the app on the same folders
    Phone& phone() { return *_phone; }

    int CallCount(const std::string& action);
    // Accounts on the server other than the bot's.
    int PlayerAccountCount();
    // The secrets the phone holds, to look for in the clear.
    void RememberSecrets();
    static void ExpectNoSecretIn(const std::filesystem::path& folder, const std::vector<std::string>& secrets);

    testsupport::TempFolder data{"screens-data"};
    testsupport::TempFolder state{"screens-state"};
    std::vector<std::string> secrets;

private:
    static inline nettest::LocalServer* _server = nullptr;
    std::unique_ptr<Phone> _phone;
};

}  // namespace screentest
