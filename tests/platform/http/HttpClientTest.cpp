#include "platform/http/HttpClient.hpp"

#include "LoopbackServer.hpp"
#include "MainQueue.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <optional>

using platform::HttpClient;
using platform::HttpRequest;
using platform::HttpResponse;

using namespace std::chrono_literals;

namespace {

class HttpClientTest : public ::testing::Test {
protected:
    HttpClientTest()
    {
        auto& s = server.server();
        s.Post("/v1/echo", [](const httplib::Request& req, httplib::Response& res) {
            std::string out = "body=" + req.body + "\n";
            out += "type=" + req.get_header_value("Content-Type") + "\n";
            out += "auth=" +
                (req.has_header("Authorization") ? "[" + req.get_header_value("Authorization") + "]"
                                                 : std::string("none")) +
                "\n";
            out += "name=" + req.get_param_value("name") + "\n";
            res.set_content(out, "text/plain");
        });
        s.Get("/file", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("{\"a\":1}", "application/json");
        });
        s.Get(R"(/status/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
            res.status = std::stoi(req.matches[1]);
            res.set_content("error page", "text/plain");
        });
        s.Get("/big", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(HttpClient::kMaxBodyBytes + 1, 'x'), "text/plain");
        });
        // Answers only when released; notices when the client hung up.
        s.Get("/hold", [this](const httplib::Request&, httplib::Response& res) {
            res.set_content_provider(4, "text/plain", [this](std::size_t, std::size_t, httplib::DataSink& sink) {
                {
                    std::unique_lock lock(_mutex);
                    ++_held;
                    _changed.notify_all();
                }
                for (int i = 0; i < 400; ++i) {
                    if (!sink.is_writable()) {
                        std::lock_guard lock(_mutex);
                        ++_hungUp;
                        _changed.notify_all();
                        return false;
                    }
                    {
                        std::lock_guard lock(_mutex);
                        if (_released) break;
                    }
                    std::this_thread::sleep_for(10ms);
                }
                sink.write("done", 4);
                return true;
            });
        });
        // Stays silent until the client gives up.
        s.Get("/silent", [](const httplib::Request&, httplib::Response& res) {
            std::this_thread::sleep_for(1500ms);
            res.set_content("late", "text/plain");
        });
    }

    HttpClient::Post post()
    {
        return [this](std::function<void()> work) { main.post(std::move(work)); };
    }

    // Sends one request and runs the main queue until it completes.
    HttpResponse fetch(HttpClient& client, HttpRequest request)
    {
        std::optional<HttpResponse> got;
        client.start(std::move(request), [&](HttpResponse r) { got = std::move(r); });
        EXPECT_TRUE(main.runUntil([&] { return got.has_value(); }));
        return got.value_or(HttpResponse{});
    }

    bool waitFor(const std::function<bool()>& condition)
    {
        std::unique_lock lock(_mutex);
        return _changed.wait_for(lock, 10s, condition);
    }

    LoopbackServer server;
    MainQueue main;
    std::mutex _mutex;
    std::condition_variable _changed;
    int _held = 0;
    int _hungUp = 0;
    bool _released = false;
};

TEST_F(HttpClientTest, PostSendsTheFormInOrderWithHeadersAndCompletesOnTheMainThread)
{
    HttpClient client(post());
    const auto self = std::this_thread::get_id();
    std::optional<HttpResponse> got;
    std::thread::id ranOn;
    client.start(
        HttpRequest::postForm(server.url("/v1/echo"), {{"name", "たろう & co=1+1"}, {"uuid", "u1"}, {"api_key", "K"}},
                              {{"Authorization", "Token abc"}}, 20),
        [&](HttpResponse r) {
            ranOn = std::this_thread::get_id();
            got = std::move(r);
        });
    EXPECT_FALSE(got.has_value());  // never synchronously
    ASSERT_TRUE(main.runUntil([&] { return got.has_value(); }));
    EXPECT_EQ(ranOn, self);
    EXPECT_EQ(got->status, 200);
    EXPECT_TRUE(got->ok());
    EXPECT_EQ(got->body,
              "body=name=%E3%81%9F%E3%82%8D%E3%81%86+%26+co%3D1%2B1&uuid=u1&api_key=K\n"
              "type=application/x-www-form-urlencoded\n"
              "auth=[Token abc]\n"
              "name=たろう & co=1+1\n");

    const HttpResponse bare = fetch(client, HttpRequest::postForm(server.url("/v1/echo"), {{"api_key", "K"}}));
    EXPECT_NE(bare.body.find("body=api_key=K\n"), std::string::npos);
    EXPECT_NE(bare.body.find("auth=none"), std::string::npos);
}

TEST_F(HttpClientTest, StatusAndErrorFlags)
{
    HttpClient client(post());
    struct Case {
        std::string url;
        std::int64_t status;
        bool networkError;
        bool httpError;
        std::string body;
    };
    const Case cases[] = {
        {server.url("/file"), 200, false, false, "{\"a\":1}"},
        {server.url("/status/404"), 404, false, true, "error page"},
        {server.url("/status/401"), 401, false, true, "error page"},
        {server.url("/status/500"), 500, false, true, "error page"},
        {server.url("/status/204"), 204, false, false, ""},
        {"http://127.0.0.1:1/nothing-listens", 0, true, false, ""},
        {server.url("/big"), 200, true, false, ""},
    };
    for (const Case& c : cases) {
        const HttpResponse r = fetch(client, HttpRequest::get(c.url));
        EXPECT_EQ(r.status, c.status) << c.url;
        EXPECT_EQ(r.networkError, c.networkError) << c.url;
        EXPECT_EQ(r.httpError, c.httpError) << c.url;
        EXPECT_EQ(r.body, c.body) << c.url;
        EXPECT_EQ(r.errorText.empty(), r.ok()) << c.url;
    }
}

TEST_F(HttpClientTest, ATimeOutGivesStatusZeroAndANetworkError)
{
    HttpClient client(post());
    const auto begin = std::chrono::steady_clock::now();
    const HttpResponse r = fetch(client, HttpRequest::get(server.url("/silent"), 1));
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(r.networkError);
    EXPECT_LT(std::chrono::steady_clock::now() - begin, 1400ms);
}

TEST_F(HttpClientTest, CancellingAbortsTheTransferAndDropsTheCallback)
{
    HttpClient client(post());
    bool called = false;
    auto transfer = client.start(HttpRequest::get(server.url("/hold")), [&](HttpResponse) { called = true; });
    ASSERT_TRUE(waitFor([&] { return _held == 1; }));
    transfer->cancel();
    EXPECT_TRUE(transfer->cancelled());
    EXPECT_TRUE(waitFor([&] { return _hungUp == 1; }));  // the server saw the connection go
    main.runUntil([] { return false; }, 100ms);
    EXPECT_FALSE(called);
    EXPECT_EQ(client.inFlight(), 0u);

    // Cancelled after it finished but before the main thread ran its callback: still dropped.
    std::optional<HttpResponse> late;
    auto done = client.start(HttpRequest::get(server.url("/file")), [&](HttpResponse r) { late = std::move(r); });
    while (client.inFlight() != 0) std::this_thread::sleep_for(1ms);
    done->cancel();
    main.runUntil([] { return false; }, 100ms);
    EXPECT_FALSE(late.has_value());
}

TEST_F(HttpClientTest, SeveralTransfersRunAtOnce)
{
    HttpClient client(post());
    int completed = 0;
    for (int i = 0; i < 4; ++i)
        client.start(HttpRequest::get(server.url("/hold")), [&](HttpResponse r) {
            EXPECT_EQ(r.body, "done");
            ++completed;
        });
    // All four are held by the server at the same time before any is answered.
    ASSERT_TRUE(waitFor([&] { return _held == 4; }));
    EXPECT_EQ(client.inFlight(), 4u);
    {
        std::lock_guard lock(_mutex);
        _released = true;
    }
    EXPECT_TRUE(main.runUntil([&] { return completed == 4; }));
}

TEST_F(HttpClientTest, UnsafeRequestsAreRefusedWithoutSending)
{
    HttpClient client(post());
    int received = 0;
    server.server().Post("/v1/count", [&](const httplib::Request&, httplib::Response&) { ++received; });
    const std::vector<HttpRequest> refused = {
        HttpRequest::get("http://example.com/games/ostrel/MaintenanceState.json"),
        HttpRequest::get("http://10.0.0.1:8765/v1/"),
        HttpRequest::get("ftp://127.0.0.1/file"),
        HttpRequest::get("file:///etc/passwd"),
        HttpRequest::get("http://user@127.0.0.1/"),
        HttpRequest::get(server.url("/file") + " x"),
        HttpRequest::postForm(server.url("/v1/count"), {}, {{"Authorization", "Token a\r\nX-Evil: 1"}}),
        HttpRequest::postForm(server.url("/v1/count"), {}, {{"Bad:Name", "v"}}),
    };
    for (const HttpRequest& request : refused) {
        const HttpResponse r = fetch(client, request);
        EXPECT_EQ(r.status, 0) << request.url;
        EXPECT_TRUE(r.networkError) << request.url;
        EXPECT_FALSE(r.errorText.empty()) << request.url;
    }
    EXPECT_EQ(received, 0);
}

TEST_F(HttpClientTest, DestroyingTheClientAbortsWhatIsInFlight)
{
    bool called = false;
    {
        HttpClient client(post());
        client.start(HttpRequest::get(server.url("/hold")), [&](HttpResponse) { called = true; });
        ASSERT_TRUE(waitFor([&] { return _held == 1; }));
    }
    EXPECT_TRUE(waitFor([&] { return _hungUp == 1; }));
    main.runUntil([] { return false; }, 50ms);
    EXPECT_FALSE(called);
}

}  // namespace

#include "platform/runtime/AppHarness.hpp"
#include "platform/task/CancellationToken.hpp"

namespace {

using platform::AppContext;
using platform::AppHarness;
using platform::CancellationSource;
using platform::CancellationToken;
using platform::Task;

// Steps the phone in real time until done() holds (transfers run on their own clock).
bool stepUntil(AppHarness& phone, const std::function<bool()>& done)
{
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (!done() && std::chrono::steady_clock::now() < deadline) {
        phone.step();
        std::this_thread::sleep_for(1ms);
    }
    return done();
}

struct Outcome {
    std::optional<HttpResponse> response;
    bool canceled = false;
    std::thread::id thread;
    AppContext* context = nullptr;
};

Task<void> fetchInto(std::string url, CancellationToken token, Outcome* out)
{
    try {
        HttpResponse response = co_await HttpClient::current().send(HttpRequest::get(url), token);
        out->thread = std::this_thread::get_id();
        out->context = AppContext::tryCurrent();
        out->response = std::move(response);
    } catch (const platform::OperationCanceledException&) {
        out->canceled = true;
    }
}

TEST_F(HttpClientTest, AwaitedOnEachPhonesMainThread)
{
    AppHarness alice("alice"), bob("bob");
    Outcome a, b;
    Task<void> ta = alice.run([&] { return fetchInto(server.url("/file"), {}, &a); });
    Task<void> tb = bob.run([&] { return fetchInto(server.url("/status/404"), {}, &b); });
    ASSERT_TRUE(stepUntil(alice, [&] { return a.response.has_value(); }));
    ASSERT_TRUE(stepUntil(bob, [&] { return b.response.has_value(); }));
    EXPECT_EQ(a.response->body, "{\"a\":1}");
    EXPECT_EQ(a.thread, std::this_thread::get_id());
    EXPECT_EQ(a.context, &alice.context());
    EXPECT_EQ(b.response->status, 404);
    EXPECT_TRUE(b.response->httpError);
    EXPECT_EQ(b.context, &bob.context());
    EXPECT_NE(&HttpClient::of(alice.context()), &HttpClient::of(bob.context()));
}

TEST_F(HttpClientTest, ACancelledAwaitAbortsItsTransfer)
{
    AppHarness phone;
    CancellationSource source;
    Outcome out;
    Task<void> task = phone.run([&] { return fetchInto(server.url("/hold"), source.token(), &out); });
    ASSERT_TRUE(waitFor([&] { return _held == 1; }));
    source.cancel();
    ASSERT_TRUE(stepUntil(phone, [&] { return out.canceled; }));
    EXPECT_TRUE(waitFor([&] { return _hungUp == 1; }));
    EXPECT_FALSE(out.response.has_value());

    // Cancelling the task itself (as when-any does to a loser) aborts too.
    Outcome second;
    Task<void> loser = phone.run([&] { return fetchInto(server.url("/hold"), {}, &second); });
    ASSERT_TRUE(waitFor([&] { return _held == 2; }));
    loser.cancel();
    ASSERT_TRUE(stepUntil(phone, [&] { return second.canceled; }));
    EXPECT_TRUE(waitFor([&] { return _hungUp == 2; }));

    // An already cancelled token sends nothing.
    Outcome third;
    Task<void> never = phone.run([&] { return fetchInto(server.url("/hold"), CancellationToken::canceled(), &third); });
    EXPECT_TRUE(third.canceled);
    EXPECT_EQ(HttpClient::of(phone.context()).inFlight(), 0u);
}

}  // namespace
