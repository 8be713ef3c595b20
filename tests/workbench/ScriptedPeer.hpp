#pragma once
// An outside engine for the socket source's tests: one connection on
// 127.0.0.1 at an ephemeral port, answering each message line with the reply
// its script gives (no reply closes the connection), recording every line it
// received, empty ones included.

#include <asio.hpp>

#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace testsupport {

class ScriptedPeer {
public:
    using Script = std::function<std::optional<std::string>(const std::string& message)>;

    explicit ScriptedPeer(Script script)
        : _acceptor(_io, asio::ip::tcp::endpoint(asio::ip::make_address("127.0.0.1"), 0)), _script(std::move(script))
    {
        _thread = std::thread([this] { run(); });
    }
    ~ScriptedPeer() { finish(); }
    ScriptedPeer(const ScriptedPeer&) = delete;
    ScriptedPeer& operator=(const ScriptedPeer&) = delete;

    int port() const { return _acceptor.local_endpoint().port(); }
    // Waits until the source has closed the connection (or the script hung up).
    void finish()
    {
        if (_thread.joinable()) _thread.join();
    }
    std::vector<std::string> received() const
    {
        std::lock_guard lock(_mutex);
        return _lines;
    }

private:
    void run()
    {
        asio::ip::tcp::socket socket(_io);
        _acceptor.accept(socket);
        asio::streambuf buffer;
        for (;;) {
            asio::error_code ec;
            asio::read_until(socket, buffer, '\n', ec);
            if (ec) return;  // the source closed
            std::istream stream(&buffer);
            std::string line;
            std::getline(stream, line);
            {
                std::lock_guard lock(_mutex);
                _lines.push_back(line);
            }
            if (line.empty()) continue;  // the blank line after SET and SETALL
            const auto reply = _script(line);
            if (!reply) return;  // hang up
            asio::write(socket, asio::buffer(*reply + "\n"), ec);
            if (ec) return;
        }
    }

    asio::io_context _io;
    asio::ip::tcp::acceptor _acceptor;
    Script _script;
    mutable std::mutex _mutex;
    std::vector<std::string> _lines;
    std::thread _thread;
};

}  // namespace testsupport
