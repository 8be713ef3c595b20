/*
 * Starts a real server inside the test process and talks to it over loopback HTTP. The fixture
 * starts the server before each test, then builds a client for the port it got; helpers such as
 * Register and SaveResult post forms through that client and check the answer. Account reads the
 * server's state through the /test/state hook, so it works only while test hooks are on. The data
 * folder belongs to the fixture, not the server, and outlives a restart.
 */
#include "ServerTestSupport.hpp"

#include <httplib.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <cstdlib>

namespace servertest {

std::string EncodeForm(const Fields& fields)
{
    static const char* const Hex = "0123456789ABCDEF";
    std::string body;
    const auto append = [&body](const std::string& text) {
        // The bytes are taken as unsigned because isalnum must not get a negative value and the
        // shifts index Hex: byte 0xE3 becomes %E3.
        for (unsigned char c : text) {
            if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
                body.push_back(static_cast<char>(c));
            } else {
                body.push_back('%');
                body.push_back(Hex[c >> 4]);
                body.push_back(Hex[c & 15]);
            }
        }
    };
    for (const auto& [name, value] : fields) {
        // Testing the body is enough, as each earlier pair has left at least its "=".
        if (!body.empty()) body.push_back('&');
        append(name);
        body.push_back('=');
        append(value);
    }
    return body;
}

struct TestClient::Impl {
    Impl(int port, const std::string& source) : http("127.0.0.1", port)
    {
        http.set_connection_timeout(5);
        http.set_read_timeout(30);
        // Any 127.x.y.z is this host: binding to one makes the server see another client.
        http.set_socket_options([source](socket_t fd) {
            // The port stays 0, so the system picks a free source port and only the address is
            // fixed.
            sockaddr_in address{};
            address.sin_family = AF_INET;
            inet_pton(AF_INET, source.c_str(), &address.sin_addr);
            bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
        });
    }
    httplib::Client http;
};

TestClient::TestClient(int port, const std::string& source) : _impl(std::make_unique<Impl>(port, source)) {}

// The destructor is defined here because unique_ptr can delete Impl only where that type is
// complete.
TestClient::~TestClient() = default;

namespace {

Reply ToReply(const httplib::Result& result)
{
    Reply reply;
    if (!result) return reply;
    reply.status = result->status;
    reply.body = result->body;
    // With exceptions turned off, parse marks bad text as discarded; json then becomes null, as it
    // is when no answer came.
    reply.json = nlohmann::json::parse(reply.body, nullptr, false);
    if (reply.json.is_discarded()) reply.json = nullptr;
    return reply;
}

}  // namespace

Reply TestClient::Post(const std::string& path, Fields fields, const std::optional<std::string>& token)
{
    fields.emplace_back("api_key", ApiKey);
    // An empty token still sends a header, "Token " with nothing after it, while no token sends
    // none. Register uses the first form.
    return PostRaw(path, EncodeForm(fields), "application/x-www-form-urlencoded",
                   token ? std::optional<std::string>("Token " + *token) : std::nullopt);
}

Reply TestClient::PostRaw(const std::string& path, const std::string& body, const std::string& contentType,
                          const std::optional<std::string>& authorization)
{
    httplib::Headers headers;
    if (authorization) headers.emplace("Authorization", *authorization);
    return ToReply(_impl->http.Post(path.c_str(), headers, body, contentType.c_str()));
}

Reply TestClient::Get(const std::string& path)
{
    return ToReply(_impl->http.Get(path.c_str()));
}

server::ServerSettings ServerTest::Settings() const
{
    server::ServerSettings settings;
    settings.port = 0;
    settings.dataDir = _dir.path() / "data";
    settings.apiKey = ApiKey;
    settings.testHooks = true;
    settings.appVersion = "1.11.0";
    // Most suites make many accounts and post many games between the same players; the caps
    // have tests of their own.
    settings.throttles = {0, 0, 0, 0};
    return settings;
}

void ServerTest::SetUp()
{
    StartServer(Settings());
}

void ServerTest::TearDown()
{
    StopServer();
}

void ServerTest::StartServer(const server::ServerSettings& settings)
{
    _server = std::make_unique<server::OstrelServer>(settings);
    std::string error;
    ASSERT_TRUE(_server->Start(error)) << error;
    // Port 0 in the settings lets the system choose, so the real port is known only after Start.
    _client = std::make_unique<TestClient>(_server->Port());
}

void ServerTest::StopServer()
{
    // Client first, then server. Tests may call this themselves: the second call from TearDown
    // finds both pointers empty and does nothing.
    _client.reset();
    _server.reset();
}

void ServerTest::Restart()
{
    StopServer();
    StartServer(Settings());
}

Player ServerTest::Register(const std::string& name, int gender)
{
    Player player;
    player.name = name;
    player.pass = "pass" + name + "x1";
    const Reply reply = Client().Post(
        "/v1/users/register",
        {{"name", name}, {"os_name", "Android"}, {"gender", std::to_string(gender)}, {"pass", player.pass}}, "");
    // EXPECT, since ASSERT cannot be used in a function that returns a value; on failure uuid and
    // token stay empty.
    EXPECT_TRUE(reply.Succeeded()) << reply.body;
    if (reply.Succeeded()) {
        player.uuid = reply.json["uuid"];
        player.token = reply.json["token"];
    }
    return player;
}

nlohmann::json ServerTest::State()
{
    const Reply reply = Client().Post("/test/state", {});
    EXPECT_TRUE(reply.Succeeded()) << reply.body;
    return reply.json;
}

nlohmann::json ServerTest::Account(const std::string& uuid)
{
    const nlohmann::json state = State();
    for (const auto& account : state["accounts"]) {
        if (account["uuid"] == uuid) return account;
    }
    return nullptr;
}

void ServerTest::SaveResult(const Player& by, const std::string& black, const std::string& white, int result,
                            const std::string& record)
{
    const Reply reply = Client().Post(
        "/v1/result/save", {{"black", black}, {"white", white}, {"record", record}, {"result", std::to_string(result)}},
        by.token);
    ASSERT_TRUE(reply.Succeeded()) << reply.body;
}

}  // namespace servertest
