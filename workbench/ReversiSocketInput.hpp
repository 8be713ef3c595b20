#pragma once
// A move source that lets an outside Reversi engine play, over one TCP
// connection and a line-based text protocol: "SETLEVEL n" once, "START" until
// "CONFIRM" at a game start, the opponent's reply as "SET sq" (one new disc)
// or "SETALL me en" (the whole position), "REQUEST" until a "PUT sq", then
// "STATUS" with key=value fields that are logged when the move was not the
// engine's own book move, and "END" when the source goes away.
//
// Peer trouble is an error, never a hang or a signal: a closed connection
// (a read of 0 bytes) fails the exchange, a send to a closed peer fails it
// without SIGPIPE, and numbers from the peer must be well-formed int32 text.

#include "WorkbenchClock.hpp"

#include "engine/AbstractAIModule.hpp"
#include "engine/AbstractReversiInput.hpp"

#include <cstdint>
#include <future>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

namespace Control::AIModule {

class ReversiSocketInput : public AbstractReversiInput {
public:
    // The outside engine's version text in the analysis blocks.
    static constexpr char OUTSIDE_ENGINE_VERSION[] = "socket-engine";

    // Connects (blocking) and announces the level; throws std::system_error
    // when the connection fails, std::invalid_argument for a port outside 0..65535.
    ReversiSocketInput(const std::string& ipString, int port, int level, std::istream& in = std::cin,
                       std::shared_ptr<WorkbenchClock> clock = WorkbenchClock::real());
    // Sends "END", closes, then reads one line of the input; never throws.
    ~ReversiSocketInput() override;
    ReversiSocketInput(const ReversiSocketInput&) = delete;
    ReversiSocketInput& operator=(const ReversiSocketInput&) = delete;

    // One message and its reply, without the trailing line ends.
    std::string send_get_massage(const std::string& token);

    std::future<int> search() override;
    void setStone(std::uint64_t me, std::uint64_t en);
    // The analysis record of one status, counting its "time".
    std::string ParseResult(const AnalyzeRecord& dict);
    std::future<std::string> GetInputAsync();

    std::string getName() override { return "ReversiConsoleInput"; }
    void StartAnalyze() override { _taketime = 0; }
    // Appends the block of every record since construction; throws when the file cannot be written.
    void EndAnalyze() override;
    void setDebug(bool) override {}
    void setLogFile(const std::string& filename) override { _filename = filename; }
    void reset() override {}

    const std::vector<std::string>& results() const { return _results; }
    int taketime() const { return _taketime; }

private:
    struct TcpClient;
    int _search();

    std::unique_ptr<TcpClient> _tcp_client;
    std::istream& _in;
    std::shared_ptr<WorkbenchClock> _clock;
    std::uint64_t _mystone = 0;
    std::uint64_t _enstone = 0;
    std::uint64_t _befBlack = 0;
    std::uint64_t _befWhite = 0;
    int _level;
    std::string _filename;
    std::vector<std::string> _results;
    int _taketime = 0;
};

}  // namespace Control::AIModule
