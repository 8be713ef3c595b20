#pragma once

// A server on a free loopback port with its own temporary data folder, and a small HTTP
// client for it written for these tests alone.

#include "server/OstrelServer.hpp"
#include "tests/support/TempFolder.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace servertest {

inline constexpr const char* ApiKey = "TestApiKey0123456789abcdefghijkl";

using Fields = std::vector<std::pair<std::string, std::string>>;

struct Reply {
    int status = 0;  // 0: no answer
    std::string body;
    nlohmann::json json;  // discarded when the body is not JSON

    bool Succeeded() const { return status == 200 && json.is_object() && json.value("status", "") == "success"; }
    bool Failed() const { return status == 200 && json.is_object() && json.value("status", "") == "failed"; }
};

std::string EncodeForm(const Fields& fields);

class TestClient {
public:
    // source: the loopback address the client connects from.
    explicit TestClient(int port, const std::string& source = "127.0.0.1");
    ~TestClient();

    // POSTs the fields plus "api_key"; token set: "Authorization: Token <token>".
    Reply Post(const std::string& path, Fields fields, const std::optional<std::string>& token = std::nullopt);
    Reply PostRaw(const std::string& path, const std::string& body, const std::string& contentType,
                  const std::optional<std::string>& authorization = std::nullopt);
    Reply Get(const std::string& path);

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

struct Player {
    std::string uuid;
    std::string token;
    std::string pass;
    std::string name;
};

class ServerTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    server::ServerSettings Settings() const;
    void StartServer(const server::ServerSettings& settings);
    void StopServer();
    void Restart();

    TestClient& Client() { return *_client; }
    Player Register(const std::string& name, int gender = 2);
    nlohmann::json State();
    nlohmann::json Account(const std::string& uuid);
    std::size_t GameCount() { return State()["games"].size(); }
    // Saves a game between the two, acting as `by`; asserts that it was accepted.
    void SaveResult(const Player& by, const std::string& black, const std::string& white, int result,
                    const std::string& record = "f5d6c3d3");

    testsupport::TempFolder _dir{"server-test"};
    std::unique_ptr<server::OstrelServer> _server;
    std::unique_ptr<TestClient> _client;
};

}  // namespace servertest
