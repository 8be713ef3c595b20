/*
 * Gets its moves from an outside engine over TCP, as text requests that are each followed by a
 * reply. The constructor connects and sends the level; a search brings the engine up to the
 * current position, asks until a move comes, then fetches the status for the analysis log. Replies
 * are matched to requests by order alone, so a reply has to be read before the next request goes
 * out. Records and their summed time gather until EndAnalyze appends them to the log file.
 */
#include "ReversiSocketInput.hpp"

#include "IntegerText.hpp"
#include "StatusFields.hpp"

#include "engine/ReversiBoard.hpp"

#include <asio.hpp>

#include <bit>
#include <fstream>
#include <stdexcept>
#include <system_error>

namespace Control::AIModule {

using asio::ip::tcp;

// io must stay declared first: the socket is built on it and has to be destroyed before it.
struct ReversiSocketInput::TcpClient {
    asio::io_context io;
    tcp::socket socket{io};
};

ReversiSocketInput::ReversiSocketInput(const std::string& ipString, int port, int level, std::istream& in,
                                       std::shared_ptr<WorkbenchClock> clock)
    : _tcp_client(std::make_unique<TcpClient>()), _in(in), _clock(std::move(clock)), _level(level)
{
    if (port < 0 || port > 65535) throw std::invalid_argument("port outside 0..65535: " + std::to_string(port));
    tcp::resolver resolver(_tcp_client->io);
    asio::connect(_tcp_client->socket, resolver.resolve(ipString, std::to_string(port)));
    const auto remote = _tcp_client->socket.remote_endpoint(), local = _tcp_client->socket.local_endpoint();
    std::cout << "サーバー(" + remote.address().to_string() + ":" + std::to_string(remote.port()) + ")と接続しました(" +
            local.address().to_string() + ":" + std::to_string(local.port()) + ")。\n";
    // The reply is not looked at, but reading it keeps the next request from taking it for its
    // own.
    send_get_massage("SETLEVEL " + std::to_string(_level));
}

ReversiSocketInput::~ReversiSocketInput()
{
    try {
        std::cout << "SENDING END\n";
        asio::error_code ec;
        // With an error code passed in, a connection already lost does not throw, and the steps
        // after this still run.
        asio::write(_tcp_client->socket, asio::buffer(std::string("END\n")), ec);
        _tcp_client->socket.close(ec);
        std::cout << "切断しました。\n";
        std::string line;
        // Holds the destructor until a line is typed or the input ends.
        std::getline(_in, line);
    } catch (...) {
        // Nothing a destructor could do about a failing console.
    }
}

std::string ReversiSocketInput::send_get_massage(const std::string& token)
{
    std::cout << "SEND MESSAGE\n";
    asio::write(_tcp_client->socket, asio::buffer(token + "\n"));
    std::cout << "WAIT FOR RESPONCE\n";
    std::string reply;
    for (;;) {
        char chunk[256];
        asio::error_code ec;
        const std::size_t n = _tcp_client->socket.read_some(asio::buffer(chunk), ec);
        if (ec == asio::error::eof || (!ec && n == 0)) {
            std::cout << "サーバーが切断しました。\n";
            throw std::runtime_error("the outside engine closed the connection");
        }
        if (ec) throw std::system_error(ec);
        reply.append(chunk, n);
        std::cout << "CHECK RESPONSE\n";
        // One read may bring only part of a reply, such as "PUT 1" and then "9" with the newline,
        // so reading goes on until the data ends in a newline and nothing more is waiting. n is at
        // least 1 here, since an empty read was handled above.
        if (chunk[n - 1] == '\n' && _tcp_client->socket.available() == 0) break;
    }
    while (!reply.empty() && reply.back() == '\n') reply.pop_back();
    std::cout << "RECEIVED " + reply + "\n";
    return reply;
}

void ReversiSocketInput::setStone(std::uint64_t me, std::uint64_t en)
{
    std::cout << "setStone ReversiAIInput\n";
    _mystone = me;
    _enstone = en;
}

std::future<int> ReversiSocketInput::search()
{
    return std::async(std::launch::async, [this] { return _search(); });
}

int ReversiSocketInput::_search()
{
    std::cout << "CONNECTION START\n";
    if (_command) _command->getBoard([this](std::uint64_t me, std::uint64_t en) { setStone(me, en); });
    std::cout << "GET STREAM\n";
    const std::int64_t start = _clock->nowMs();

    const int discs = std::popcount(_mystone | _enstone), before = std::popcount(_befBlack | _befWhite);
    // A new game is assumed when no baseline is stored, when at most five discs are on the board,
    // or when there are fewer discs than in the baseline. START is then repeated every 4000 ms
    // until the reply is exactly "CONFIRM", and the baseline becomes the starting position.
    if ((_befBlack == 0 && _befWhite == 0) || discs <= 5 || discs < before) {
        while (send_get_massage("START") != "CONFIRM") _clock->sleepMs(4000);
        std::cout << "START GAME CONFIRM\n";
        _befBlack = ReversiBoard::DEFAULT_BLACK;
        _befWhite = ReversiBoard::DEFAULT_WHITE;
    }

    // The opponent's stones on squares that were empty in the baseline. Discs flipped on squares
    // already occupied there are masked out, so they do not count as placed.
    const std::uint64_t placed = _enstone & ~(_befBlack | _befWhite);
    // A single new stone is sent as its bit number: if only bit 19 is set, the request is "SET
    // 19". Several new stones send both boards whole, and none sends nothing.
    if (std::popcount(placed) == 1) {
        const std::string square = std::to_string(std::countr_zero(placed));
        std::cout << "SEND SET POS : " + square + "\n";
        send_get_massage("SET " + square + "\n");
        std::cout << "RECEIVED RESPONSE\n";
    } else if (placed) {
        send_get_massage("SETALL " + std::to_string(_mystone) + " " + std::to_string(_enstone) + "\n");
        std::cout << "RECEIVED RESPONSE\n";
    }

    std::string reply;
    for (;;) {
        reply = send_get_massage("REQUEST");
        if (reply.size() < 3) throw std::out_of_range("reply to REQUEST too short: '" + reply + "'");
        if (reply.compare(0, 3, "PUT") == 0) break;
        std::cout << "UNKNOWN INPUT " + reply + "\n";
        // Any reply of three or more characters that does not begin with PUT means asking again
        // after a second, with no limit on the tries.
        _clock->sleepMs(1000);
    }
    if (reply.size() < 4) throw std::out_of_range("PUT without a square: '" + reply + "'");
    // Skips "PUT" and the character after it, so "PUT 19" gives 19.
    const int answer = readInt32(reply.substr(4));

    const std::string status = send_get_massage("STATUS");
    if (status.size() < 7) throw std::out_of_range("status reply too short: '" + status + "'");
    const AnalyzeRecord fields = parseStatus(status.substr(7));
    const std::string* jyoseki = statusField(fields, "jyoseki");
    if (!jyoseki) throw std::out_of_range("status without \"jyoseki\": '" + status + "'");
    // A move is recorded only if this field is exactly "0"; with another value neither its record
    // nor its time is kept.
    if (*jyoseki == "0") _results.push_back(ParseResult(fields));
    std::cout << "SENDED MESSAGE" + status + "\n";

    paceAnswer(*_clock, start);
    return answer;
}

std::string ReversiSocketInput::ParseResult(const AnalyzeRecord& dict)
{
    const std::string* time = statusField(dict, "time");
    if (!time) throw std::out_of_range("status without \"time\"");
    const int ms = readInt32(*time);
    const std::string record = AbstractAIModule::buildRecord(dict);
    // Added only after the time was read and the record built, so a failure in either leaves the
    // sum unchanged. The unsigned addition wraps on overflow, where a signed one would be
    // undefined.
    _taketime = static_cast<int>(static_cast<std::uint32_t>(_taketime) + static_cast<std::uint32_t>(ms));
    return record;
}

std::future<std::string> ReversiSocketInput::GetInputAsync()
{
    return std::async(std::launch::async, [this] {
        std::string line;
        if (!std::getline(_in, line)) throw std::runtime_error("end of the console input");
        return line;
    });
}

void ReversiSocketInput::EndAnalyze()
{
    std::string block = "{ \"version\" : \"" + std::string(OUTSIDE_ENGINE_VERSION) + "\",\n" + "\"dataset\" : [ ";
    for (std::size_t i = 0; i < _results.size(); ++i) {
        // Puts commas between records only: two records give "a,b", and none leaves the list
        // empty.
        if (i) block += ",";
        block += _results[i];
    }
    block += "],\"time\":\"" + std::to_string(_taketime) + "\"}\n";
    std::ofstream out(_filename, std::ios::app | std::ios::binary);
    out << block << '\n';
    out.flush();
    // Checked after the flush, so a file that could not be opened and a write that failed while
    // buffered data went out both end up here.
    if (!out) throw std::runtime_error("cannot write log file '" + _filename + "'");
}

}  // namespace Control::AIModule
