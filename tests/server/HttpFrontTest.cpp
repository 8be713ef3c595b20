/*
 * Tests the request parser on plain strings, then a running server over loopback sockets. The
 * fixture starts a front whose handler echoes the request path, so a test can tell which request
 * an answer belongs to. The socket tests cover pipelining, timeouts, eviction at the connection
 * limit and closing after a refusal. They depend on the difference between silence and a closed
 * connection, which the raw socket class records separately.
 */
#include "server/HttpFront.hpp"
#include "server/HttpRequestParser.hpp"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <vector>

namespace {

using server::HttpFront;
using server::HttpFrontOptions;
using server::HttpParse;
using server::HttpRequest;
using server::HttpResponse;
using server::ParseHttpRequest;
using Outcome = HttpParse::Outcome;

TEST(HttpRequestParser, WholeRequestsAndWhatFollowsThem)
{
    const std::string first = "POST /v1/users/login?x=1 HTTP/1.1\r\nHost: a\r\nContent-Length: 3\r\n\r\nabc";
    const std::string second = "GET /next HTTP/1.0\r\nConnection: keep-alive\r\n\r\n";
    // Two requests arrive in one buffer; consumed must stop at the end of the first, or the second
    // would be lost or misread.
    HttpParse parse = ParseHttpRequest(first + second);
    ASSERT_EQ(parse.outcome, Outcome::Complete);
    EXPECT_EQ(parse.consumed, first.size());
    EXPECT_EQ(parse.request.method, "POST");
    EXPECT_EQ(parse.request.path, "/v1/users/login");
    EXPECT_EQ(parse.request.query, "x=1");
    EXPECT_EQ(parse.request.body, "abc");
    EXPECT_TRUE(parse.request.keepAlive);
    // Header names are matched without regard to case: the request spells it Content-Length.
    ASSERT_NE(parse.request.Header("content-length"), nullptr);

    parse = ParseHttpRequest(second);
    ASSERT_EQ(parse.outcome, Outcome::Complete);
    // HTTP/1.0 closes by default and stays open only when the header asks for it; HTTP/1.1 is the
    // other way round.
    EXPECT_TRUE(parse.request.keepAlive);
    EXPECT_FALSE(ParseHttpRequest("GET / HTTP/1.0\r\n\r\n").request.keepAlive);
    EXPECT_FALSE(ParseHttpRequest("GET / HTTP/1.1\r\nConnection: Close\r\n\r\n").request.keepAlive);
    const std::string authorization = "GET / HTTP/1.1\r\nAuthorization:  Token  \r\n\r\n";
    // Blanks around a header value are trimmed.
    EXPECT_EQ(*ParseHttpRequest(authorization).request.Header("Authorization"), "Token");

    // Every prefix of a request is incomplete, never refused.
    for (std::size_t size = 0; size < first.size(); ++size) {
        EXPECT_EQ(ParseHttpRequest(first.substr(0, size)).outcome, Outcome::Incomplete) << size;
    }
}

TEST(HttpRequestParser, RefusalsCarryTheirStatus)
{
    const server::HttpLimits limits;
    // Several rows are refused before the request is whole. The body limit is applied to the
    // declared length, with no body byte sent, and a length too big for 64 bits still counts as
    // too large (413), not as malformed (400). The long X header never ends, yet it gets 431 as
    // soon as the head is over its limit.
    const struct {
        std::string bytes;
        int status;
    } cases[] = {
        {"GET /a b HTTP/1.1\r\n\r\n", 400},
        {"GET a HTTP/1.1\r\n\r\n", 400},
        {"GET / HTTP/2.0\r\n\r\n", 505},
        {"GET / FTP/1.0\r\n\r\n", 400},
        {"\x16\x03\x01", 400},  // a TLS hello
        {"GET / HTTP/1.1\r\nNo colon\r\n\r\n", 400},
        {"GET / HTTP/1.1\r\nA: b\r\n folded\r\n\r\n", 400},
        {"GET / HTTP/1.1\r\nA: b\x01\r\n\r\n", 400},
        {"POST / HTTP/1.1\r\nContent-Length: 1x\r\n\r\n", 400},
        {"POST / HTTP/1.1\r\nContent-Length: 1\r\nContent-Length: 2\r\n\r\nab", 400},
        {"POST / HTTP/1.1\r\nContent-Length: 16385\r\n\r\n", 413},
        {"POST / HTTP/1.1\r\nContent-Length: 99999999999999999999999\r\n\r\n", 413},
        {"POST / HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n0\r\n\r\n", 501},
        {"GET / HTTP/1.1\r\nX: " + std::string(limits.maxHeaderBytes, 'x'), 431},
        {"GET / HTTP/1.1\r\n" +
             [] {
                 // A hundred headers of 7 or 8 bytes, under 800 bytes together, get the same
                 // status as an oversized head.
                 std::string many;
                 for (int i = 0; i < 100; ++i) many += "X" + std::to_string(i) + ": y\r\n";
                 return many;
             }() +
             "\r\n",
         431},
    };
    for (const auto& c : cases) {
        const HttpParse parse = ParseHttpRequest(c.bytes, limits);
        EXPECT_EQ(parse.outcome, Outcome::Refused) << c.bytes;
        EXPECT_EQ(parse.status, c.status) << c.bytes;
    }
}

// A raw loopback socket, so the test controls every byte and every pause.
class Socket {
public:
    explicit Socket(int port) : _fd(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0))
    {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<std::uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // A failed connect is recorded without stopping the test: the ASSERT macros return from
        // the function, which a constructor does not allow.
        EXPECT_EQ(connect(_fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    }
    ~Socket() { close(_fd); }
    // A copy would close the same descriptor a second time.
    Socket(const Socket&) = delete;
    Socket& operator=(const Socket&) = delete;

    void Send(const std::string& bytes)
    {
        // With MSG_NOSIGNAL, sending to a connection the server has already closed fails with an
        // error; otherwise SIGPIPE would end the whole test process.
        ASSERT_EQ(send(_fd, bytes.data(), bytes.size(), MSG_NOSIGNAL), static_cast<ssize_t>(bytes.size()));
    }

    // Everything until the peer closes or `quiet` passes without a byte.
    std::string Receive(std::chrono::milliseconds quiet = std::chrono::milliseconds(3000))
    {
        std::string data;
        char buffer[4096];
        for (;;) {
            pollfd one{_fd, POLLIN, 0};
            // The quiet time starts again after each chunk. Leaving here keeps _closed false, so a
            // caller can tell a silent peer from one that hung up.
            if (poll(&one, 1, static_cast<int>(quiet.count())) <= 0) return data;
            const ssize_t n = recv(_fd, buffer, sizeof buffer, 0);
            // Zero is an orderly close and a negative result an error such as a reset; both count
            // as closed.
            if (n <= 0) {
                _closed = true;
                return data;
            }
            data.append(buffer, static_cast<std::size_t>(n));
        }
    }
    // Waits for one answer of the echo handler.
    std::string ReceiveUntil(const std::string& end)
    {
        std::string data;
        char buffer[4096];
        // Gives up after five seconds without a byte and returns what came, so the caller's search
        // fails instead of hanging. Bytes that arrive together with the end mark are returned too.
        // This loop does not update _closed.
        while (data.find(end) == std::string::npos) {
            pollfd one{_fd, POLLIN, 0};
            if (poll(&one, 1, 5000) <= 0) break;
            const ssize_t n = recv(_fd, buffer, sizeof buffer, 0);
            if (n <= 0) break;
            data.append(buffer, static_cast<std::size_t>(n));
        }
        return data;
    }
    bool Closed() const { return _closed; }

private:
    int _fd;
    // Set only by Receive, so Closed means something only after that call.
    bool _closed = false;
};

class HttpFrontTest : public ::testing::Test {
protected:
    void Start(HttpFrontOptions options)
    {
        // Replies with the path in angle brackets: a request for /one is answered by "</one>".
        _front = std::make_unique<HttpFront>(std::move(options), [](const HttpRequest& request) {
            return HttpResponse{200, "<" + request.path + ">", "text/plain"};
        });
        std::string error;
        ASSERT_TRUE(_front->Start(error)) << error;
    }
    // HTTP/1.1 without a Connection header, so the connection stays open for the next request.
    static std::string Get(const std::string& path) { return "GET " + path + " HTTP/1.1\r\nHost: t\r\n\r\n"; }

    std::unique_ptr<HttpFront> _front;
};

TEST_F(HttpFrontTest, PipelinedRequestsAreAnsweredInOrder)
{
    Start({});
    Socket client(_front->Port());
    // All three requests go out in one send. The last asks for a close, which lets Receive finish
    // at once instead of waiting for the quiet time.
    client.Send(Get("/one") + Get("/two") + "GET /three HTTP/1.1\r\nConnection: close\r\n\r\n");
    const std::string answers = client.Receive();
    const std::size_t one = answers.find("</one>"), two = answers.find("</two>"), three = answers.find("</three>");
    // A missing answer is found at npos, the largest size. With the third known to be present, a
    // missing first or second makes one of the comparisons below fail.
    ASSERT_NE(three, std::string::npos) << answers;
    EXPECT_LT(one, two);
    EXPECT_LT(two, three);
    EXPECT_TRUE(client.Closed());
}

TEST_F(HttpFrontTest, IdleAndSlowConnectionsNeverHoldTheOnlyHandlerThread)
{
    HttpFrontOptions options;
    // With a single worker, one connection that held the thread while waiting for bytes would
    // block the normal request.
    options.workers = 1;
    options.idleTimeout = std::chrono::milliseconds(300);
    options.requestTimeout = std::chrono::milliseconds(600);
    Start(options);

    std::vector<std::unique_ptr<Socket>> idle, slow;
    for (int i = 0; i < 40; ++i) idle.push_back(std::make_unique<Socket>(_front->Port()));
    for (int i = 0; i < 8; ++i) {
        slow.push_back(std::make_unique<Socket>(_front->Port()));
        // Three of the ten announced bytes: the request stays incomplete and runs into
        // requestTimeout, not idleTimeout.
        slow.back()->Send("POST /slow HTTP/1.1\r\nContent-Length: 10\r\n\r\nabc");
    }
    // While all of them are open, a normal request is answered at once.
    Socket normal(_front->Port());
    normal.Send(Get("/normal"));
    EXPECT_NE(normal.ReceiveUntil("</normal>").find("200 OK"), std::string::npos);

    // The slow senders get 408 and are closed; the idle ones are closed without a word.
    for (auto& socket : slow) {
        // Receive waits up to 3000 ms for a byte, well beyond the 600 ms request timeout, so the
        // 408 arrives in time.
        EXPECT_NE(socket->Receive().find("408"), std::string::npos);
        EXPECT_TRUE(socket->Closed());
    }
    for (auto& socket : idle) {
        // An empty result alone could also mean that nothing happened, so the close is checked as
        // well.
        EXPECT_EQ(socket->Receive(), "");
        EXPECT_TRUE(socket->Closed());
    }
}

TEST_F(HttpFrontTest, AtTheConnectionLimitTheLongestIdleMakesRoom)
{
    HttpFrontOptions options;
    options.maxConnections = 3;
    Start(options);
    Socket oldest(_front->Port());
    Socket older(_front->Port());
    Socket old(_front->Port());
    // This exchange makes the third connection the most recently active one, leaving the first as
    // the longest idle when the newcomer needs a place.
    old.Send(Get("/old"));
    ASSERT_NE(old.ReceiveUntil("</old>").find("200"), std::string::npos);

    Socket newcomer(_front->Port());
    newcomer.Send(Get("/new"));
    EXPECT_NE(newcomer.ReceiveUntil("</new>").find("200"), std::string::npos);
    EXPECT_EQ(oldest.Receive(std::chrono::milliseconds(2000)), "");
    EXPECT_TRUE(oldest.Closed());
    // The others still work.
    old.Send(Get("/again"));
    EXPECT_NE(old.ReceiveUntil("</again>").find("200"), std::string::npos);
}

// A refused client that keeps its socket open, reading nothing more and closing nothing, must
// not keep its place: the server's own count of connections comes back to zero.
TEST_F(HttpFrontTest, RefusedConnectionsAreClosedByTheServerWhateverTheClientDoes)
{
    HttpFrontOptions options;
    // Short, because the first two cases are refused only once this time has run out; the third is
    // refused from its header at once.
    options.requestTimeout = std::chrono::milliseconds(300);
    Start(options);
    const struct {
        const char* bytes;
        const char* status;
    } cases[] = {
        {"POST /slow HTTP/1.1\r\nContent-Length: 10\r\n\r\nabc", "408"},  // a body that never ends
        {"GET /lf HTTP/1.1\nHost: t\n\n", "408"},  // bare line feeds: the head never ends
        {"POST /x HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n", "501"},
    };
    for (const auto& c : cases) {
        Socket client(_front->Port());
        client.Send(c.bytes);
        // Reads no further than the end of the answer's head. The client then stays open and
        // silent to the end of the loop body, so the count can fall only through the server's own
        // action.
        EXPECT_NE(client.ReceiveUntil("\r\n\r\n").find(c.status), std::string::npos) << c.bytes;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        // Polls every 10 ms and leaves as soon as the count is zero; the 20 seconds only bound a
        // failing run.
        while (_front->Connections() != 0 && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        EXPECT_EQ(_front->Connections(), 0u) << c.bytes;
    }
}

TEST_F(HttpFrontTest, AtTheConnectionLimitAPartialRequestMakesRoomWhenNoneIsIdle)
{
    HttpFrontOptions options;
    options.maxConnections = 3;
    Start(options);
    std::vector<std::unique_ptr<Socket>> slow;
    // All three places are taken by half-sent requests, so there is no idle connection to give up.
    for (int i = 0; i < 3; ++i) {
        slow.push_back(std::make_unique<Socket>(_front->Port()));
        slow.back()->Send("POST /slow HTTP/1.1\r\nContent-Length: 10\r\n\r\nabc");
    }
    Socket newcomer(_front->Port());
    newcomer.Send(Get("/new"));
    EXPECT_NE(newcomer.ReceiveUntil("</new>").find("200 OK"), std::string::npos);
    // One slow sender gave its place, without an answer; the others are still being read.
    int closed = 0;
    for (auto& socket : slow) {
        // The two senders still being read also return nothing after 200 ms of silence. Only the
        // closed flag tells the evicted one from them.
        if (socket->Receive(std::chrono::milliseconds(200)).empty() && socket->Closed()) ++closed;
    }
    EXPECT_EQ(closed, 1);
}

TEST_F(HttpFrontTest, MalformedRequestsAreAnsweredAndClosed)
{
    Start({});
    Socket client(_front->Port());
    // The chunked body comes along with the refused head. Its bytes must not be taken for another
    // request, which is why the connection has to end after the 501.
    client.Send("POST /x HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n5\r\nhello\r\n0\r\n\r\n");
    const std::string answer = client.Receive();
    EXPECT_TRUE(answer.starts_with("HTTP/1.1 501 ")) << answer;
    EXPECT_NE(answer.find("Connection: close"), std::string::npos);
    EXPECT_TRUE(client.Closed());
}

}  // namespace
