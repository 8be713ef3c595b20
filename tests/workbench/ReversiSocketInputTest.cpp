// The socket source against a scripted outside engine over loopback TCP.

#include "ScriptedPeer.hpp"
#include "WorkbenchTestSupport.hpp"

#include "workbench/ReversiSocketInput.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <sstream>

using namespace Control::AIModule;
using testsupport::ScriptedClock;
using testsupport::ScriptedPeer;

namespace {

// Takes pointers, not values, so a test can change the position between two searches and the next
// one sees it. The pointed-to boards must outlive the source.
std::shared_ptr<ReversiPlayerCommand> boardCommand(const std::uint64_t* me, const std::uint64_t* en)
{
    return std::make_shared<ReversiPlayerCommand>([me, en](int, const BoardCallback& cb) { cb(*me, *en); });
}

// An engine that confirms, accepts, plays `square` and reports `status`.
ScriptedPeer::Script playing(int square, std::string status)
{
    // The final OK answers whatever is not listed, such as SETLEVEL, the announcements and END. A
    // script returning no value makes the peer hang up.
    return [square, status](const std::string& m) -> std::optional<std::string> {
        if (m == "START") return "CONFIRM";
        if (m == "REQUEST") return "PUT " + std::to_string(square);
        if (m == "STATUS") return status;
        return "OK";
    };
}

// Holds what a source uses from outside itself: console, clock and position. Tests declare it
// before the source, so that it is destroyed after it.
struct Session {
    std::istringstream console{"\n"};
    std::shared_ptr<ScriptedClock> clock = std::make_shared<ScriptedClock>();
    std::uint64_t me = ReversiBoard::DEFAULT_BLACK, en = ReversiBoard::DEFAULT_WHITE;
};

}  // namespace

// START is repeated until the engine confirms and REQUEST until it sends a PUT, with a wait of
// 4000 before the one and 1000 before the other. Black at the start has no earlier move to pass
// on, so no SET line appears between them.
TEST(ReversiSocketInput, AsBlackAtTheStartTheGameIsConfirmedAndNothingIsAnnounced)
{
    int starts = 0, requests = 0;
    ScriptedPeer peer([&](const std::string& m) -> std::optional<std::string> {
        if (m == "START") return ++starts < 2 ? "NOT YET" : "CONFIRM";
        if (m == "REQUEST") return ++requests < 2 ? "WAIT" : "PUT 19";
        if (m == "STATUS") return "STATUS:time=120;jyoseki=0";
        return "OK";
    });
    Session s;
    testing::internal::CaptureStdout();
    {
        ReversiSocketInput source("127.0.0.1", peer.port(), 7, s.console, s.clock);
        source.setPlayerCommand(boardCommand(&s.me, &s.en));
        EXPECT_EQ(source.search().get(), 19);
        EXPECT_EQ(source.results(), std::vector<std::string>{"{\"time\":\"120\",\"jyoseki\":\"0\"}"});
        EXPECT_EQ(source.taketime(), 120);
    }
    const std::string out = testing::internal::GetCapturedStdout();
    // The block above destroys the source first, which sends END; finishing the peer sooner would
    // miss that last line.
    peer.finish();
    EXPECT_EQ(peer.received(),
              (std::vector<std::string>{"SETLEVEL 7", "START", "START", "REQUEST", "REQUEST", "STATUS", "END"}));
    EXPECT_EQ(s.clock->sleeps(), (std::vector<std::int64_t>{4000, 1000}));  // 5 s passed: no pacing
    EXPECT_NE(out.find("サーバー(127.0.0.1:" + std::to_string(peer.port()) + ")と接続しました(127.0.0.1:"),
              std::string::npos);
    for (const char* line :
         {"START GAME CONFIRM\n", "UNKNOWN INPUT WAIT\n", "SENDED MESSAGESTATUS:time=120;jyoseki=0\n",
          "SEND MESSAGE\nWAIT FOR RESPONCE\nCHECK RESPONSE\nRECEIVED OK\n", "SENDING END\n", "切断しました。\n"})
        EXPECT_NE(out.find(line), std::string::npos) << line;
}

// With one disc beyond the starting four, that disc must be the opponent's move and its square is
// enough. Once more has changed, the source sends both boards as decimal numbers, its own first.
TEST(ReversiSocketInput, TheOpponentsFirstDiscGoesAsSetAndLaterPositionsAsSetAll)
{
    ScriptedPeer peer(playing(18, "STATUS:jyoseki=1;time=50"));
    Session s;
    // White to move after black's 19, which flipped 27.
    s.en = ReversiBoard::DEFAULT_BLACK | (1ULL << 19) | (1ULL << 27);
    s.me = ReversiBoard::DEFAULT_WHITE & ~(1ULL << 27);
    testing::internal::CaptureStdout();
    {
        ReversiSocketInput source("127.0.0.1", peer.port(), 1, s.console, s.clock);
        source.setPlayerCommand(boardCommand(&s.me, &s.en));
        EXPECT_EQ(source.search().get(), 18);
        // The next turn: white has played 18, black answered; two discs now differ from the start.
        std::uint64_t black = s.en, white = s.me;
        testsupport::play(white, black, 18);  // white moves: now black to move with (black, white) swapped
        std::uint64_t me = white, en = black;  // black to move
        testsupport::play(me, en, std::countr_zero(bitboard::legalMoves(me, en)));
        s.me = me;  // white to move again
        s.en = en;
        // The script names 18 again although that square is now taken. The source hands it on,
        // since refusing squares is the driver's part.
        EXPECT_EQ(source.search().get(), 18);
        EXPECT_TRUE(source.results().empty());  // the engine's own book moves are not logged
        // The status carried time=50, but a move with jyoseki=1 adds neither a record nor time.
        EXPECT_EQ(source.taketime(), 0);
    }
    const std::string out = testing::internal::GetCapturedStdout();
    peer.finish();
    const auto lines = peer.received();
    ASSERT_GE(lines.size(), 10U);
    EXPECT_EQ(lines[2], "SET 19");
    EXPECT_EQ(lines[3], "");
    EXPECT_EQ(lines[6], "SETALL " + std::to_string(s.me) + " " + std::to_string(s.en));
    EXPECT_EQ(lines[7], "");
    EXPECT_EQ(lines[8], "REQUEST");
    EXPECT_NE(out.find("SEND SET POS : 19\n"), std::string::npos);
    EXPECT_EQ(s.clock->sleeps(), (std::vector<std::int64_t>{1000, 1000}));  // each answer paced
}

// The repeated a keeps its place before b but takes the value 3. A field without an equals sign,
// like bad, or with two, like x=y=z, is dropped without failing the search.
TEST(ReversiSocketInput, StatusFieldsKeepTheirFirstPlaceAndTheirLastValue)
{
    ScriptedPeer peer(playing(19, "STATUS:a=1;b=2;a=3;bad;x=y=z;jyoseki=0;time=5"));
    Session s;
    testing::internal::CaptureStdout();
    {
        ReversiSocketInput source("127.0.0.1", peer.port(), 1, s.console, s.clock);
        source.setPlayerCommand(boardCommand(&s.me, &s.en));
        source.search().get();
        EXPECT_EQ(source.results(),
                  std::vector<std::string>{"{\"a\":\"3\",\"b\":\"2\",\"jyoseki\":\"0\",\"time\":\"5\"}"});
    }
    testing::internal::GetCapturedStdout();
}

// The errors surface from the future, not from search() itself. A reply such as WAIT is merely
// asked again, but one too short to hold a command fails, and so does a square with trailing
// letters. The word in the time field matters only because jyoseki=0 makes that move one to be
// logged.
TEST(ReversiSocketInput, MalformedRepliesFailTheSearch)
{
    struct Case {
        const char* what;
        ScriptedPeer::Script script;
    };
    const Case cases[] = {
        {"a reply to REQUEST shorter than three characters",
         [](const std::string& m) -> std::optional<std::string> {
             return m == "START" ? "CONFIRM" : m == "REQUEST" ? "OK" : "OK";
         }},
        {"a PUT without a number",
         [](const std::string& m) -> std::optional<std::string> {
             return m == "START" ? "CONFIRM" : m == "REQUEST" ? "PUT" : "OK";
         }},
        {"a square that is not a number",
         [](const std::string& m) -> std::optional<std::string> {
             return m == "START" ? "CONFIRM" : m == "REQUEST" ? "PUT 1x" : "OK";
         }},
        {"a status without jyoseki", playing(19, "STATUS:time=5")},
        {"a logged time that is not a number", playing(19, "STATUS:jyoseki=0;time=soon")},
        {"a status shorter than its prefix", playing(19, "STAT")},
    };
    testing::internal::CaptureStdout();
    for (const auto& c : cases) {
        // Each case gets a new peer and source, because a failed exchange leaves the conversation
        // in an unknown state.
        ScriptedPeer peer(c.script);
        Session s;
        ReversiSocketInput source("127.0.0.1", peer.port(), 1, s.console, s.clock);
        source.setPlayerCommand(boardCommand(&s.me, &s.en));
        auto answer = source.search();
        EXPECT_ANY_THROW(answer.get()) << c.what;
    }
    testing::internal::GetCapturedStdout();
}

// A first write to a closed TCP connection can still succeed and only a later one hit the broken
// pipe, which by default would kill the whole test process. Hence several sends after the failed
// search.
TEST(ReversiSocketInput, AClosedPeerFailsTheSearchAndLaterSendsRaiseNoSignal)
{
    ScriptedPeer peer([](const std::string& m) -> std::optional<std::string> {
        if (m == "START") return std::nullopt;  // hang up instead of confirming
        return "OK";
    });
    Session s;
    testing::internal::CaptureStdout();
    {
        ReversiSocketInput source("127.0.0.1", peer.port(), 1, s.console, s.clock);
        source.setPlayerCommand(boardCommand(&s.me, &s.en));
        EXPECT_THROW(source.search().get(), std::runtime_error);
        // Writing to the closed connection is an error, not SIGPIPE.
        for (int i = 0; i < 3; ++i) EXPECT_ANY_THROW(source.send_get_massage("REQUEST"));
    }
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("サーバーが切断しました。\n"), std::string::npos);
    EXPECT_TRUE(s.clock->sleeps().empty());  // no START retried against a closed peer
}

// Each EndAnalyze appends a block instead of replacing the file, and the records are never cleared
// in between, so the second block holds the first move again. The scripted times are 100 and 101;
// the second block closes with 101, not with the sum 201.
TEST(ReversiSocketInput, EveryBlockRepeatsAllRecordsSinceConstruction)
{
    testsupport::ScopedWorkDir dir;
    int move = 0;
    ScriptedPeer peer([&](const std::string& m) -> std::optional<std::string> {
        if (m == "START") return "CONFIRM";
        if (m == "REQUEST") return "PUT 19";
        if (m == "STATUS") return "STATUS:time=" + std::to_string(100 + move++) + ";jyoseki=0";
        return "OK";
    });
    Session s;
    testing::internal::CaptureStdout();
    {
        ReversiSocketInput source("127.0.0.1", peer.port(), 1, s.console, s.clock);
        source.setPlayerCommand(boardCommand(&s.me, &s.en));
        source.setLogFile("LOG/socket.txt");
        source.StartAnalyze();
        source.search().get();
        source.EndAnalyze();
        source.StartAnalyze();
        source.search().get();
        source.EndAnalyze();
        // The path is used only when a block is written, so the missing folder shows up in
        // EndAnalyze.
        source.setLogFile("no/such/folder/log.txt");
        EXPECT_THROW(source.EndAnalyze(), std::runtime_error);
    }
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(dir.read("LOG/socket.txt"),
              "{ \"version\" : \"socket-engine\",\n\"dataset\" : [ {\"time\":\"100\",\"jyoseki\":\"0\"}],"
              "\"time\":\"100\"}\n\n"
              "{ \"version\" : \"socket-engine\",\n\"dataset\" : [ {\"time\":\"100\",\"jyoseki\":\"0\"},"
              "{\"time\":\"101\",\"jyoseki\":\"0\"}],\"time\":\"101\"}\n\n");
}

TEST(ReversiSocketInput, NoEngineListeningFailsConstruction)
{
    int port;
    {
        asio::io_context io;
        // Port 0 lets the system pick a free port. The acceptor closes at the end of the block,
        // which leaves a port number where nothing listens.
        asio::ip::tcp::acceptor probe(io, asio::ip::tcp::endpoint(asio::ip::make_address("127.0.0.1"), 0));
        port = probe.local_endpoint().port();
    }
    std::istringstream console("\n");
    EXPECT_THROW(ReversiSocketInput("127.0.0.1", port, 1, console), std::system_error);
    // 70000 does not fit the 16 bits of a TCP port, so it is rejected as an argument, not as a
    // failed connection.
    EXPECT_THROW(ReversiSocketInput("127.0.0.1", 70000, 1, console), std::invalid_argument);
}
