#pragma once
// A phone (storage in a temporary folder, services, settings pointing at the local
// server) and the real local server, started once per suite and reset before each
// test. After each test no captured log line may hold the api key or any token or
// password the test saw.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "LocalServer.hpp"
#include "foundation/net/OstrelApi.hpp"
#include "platform/runtime/AppHarness.hpp"
#include "platform/storage/PreferencesStore.hpp"
#include "platform/task/Task.hpp"
#include "tests/support/TempFolder.hpp"

namespace nettest {

struct TestAccount {
    std::string uuid;
    std::string token;
    std::string pass;
    std::string name;
};

class RestClientTest : public ::testing::Test {
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;
    void TearDown() override;

    LocalServer& Server() { return *_server; }
    platform::PreferencesStore& Prefs();
    Network::Api::OstrelApi& Api() { return *_api; }

    // Steps the phone in real time until the task has finished, then gives its result.
    template <class T>
    T Await(platform::Task<T>& task)
    {
        StepUntilFinished(task);
        return task.result();
    }
    // Steps the phone in real time until the task has finished (or 15 s have passed).
    template <class T>
    void StepUntilFinished(platform::Task<T>& task)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
        while (!task.isCompleted() && std::chrono::steady_clock::now() < deadline) {
            phone.step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        EXPECT_TRUE(task.isCompleted()) << "the request did not finish";
    }
    // Runs f with the phone current (to start a request) and awaits the task it returns.
    template <class F>
    auto Call(F f)
    {
        auto task = phone.run(f);
        return Await(task);
    }

    // A new account on the server with a confirmed password; remembered as a secret.
    TestAccount CreateAccount(const std::string& name, int gender = 2);
    // Stores uuid, token (protected) and recovery password (protected) as the app does.
    void StoreAccount(const TestAccount& account);
    void AddSecret(const std::string& secret) { _secrets.push_back(secret); }

    // The last call of an action the server logged, and its field names and values.
    nlohmann::json LastCall(const std::string& action);
    static std::vector<std::string> FieldNames(const nlohmann::json& call);
    static std::string FieldValue(const nlohmann::json& call, const std::string& name);
    int CallCount(const std::string& action);

    platform::AppHarness phone;

private:
    static inline LocalServer* _server = nullptr;
    testsupport::TempFolder _data{"net-phone"};
    std::shared_ptr<Network::Api::OstrelApi> _api;
    std::vector<std::string> _secrets;
};

}  // namespace nettest
