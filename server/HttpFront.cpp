/*
 * Runs one asio loop thread that accepts, reads, writes and times the connections, and a thread
 * pool that runs the handler. A kept-alive connection goes round Reading, Handling and Writing:
 * Parse gives a whole request to Dispatch, the pool posts the answer back to the loop, and Send
 * writes it; a last answer is followed by Draining. The table and the connections' state are
 * changed on the loop thread and so have no lock, while the port and the count are atomics for
 * callers on other threads.
 */
#include "server/HttpFront.hpp"

#include <asio.hpp>

#include <sys/resource.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <future>
#include <map>
#include <optional>
#include <thread>

namespace server {

namespace {

using asio::ip::tcp;
using Clock = std::chrono::steady_clock;

// Descriptors kept free for the database and the process itself.
constexpr std::size_t ReservedFiles = 64;
constexpr std::chrono::milliseconds FirstBackoff{10};
constexpr std::chrono::milliseconds LongestBackoff{1000};
// After refusing a request, what the client still sends is read and dropped this long, so
// the refusal is not lost to a reset.
constexpr std::chrono::milliseconds DrainTime{1000};

const char* StatusText(int status)
{
    switch (status) {
    case 200: return "OK";
    case 400: return "Bad Request";
    case 401: return "Unauthorized";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 408: return "Request Timeout";
    case 413: return "Content Too Large";
    case 415: return "Unsupported Media Type";
    case 429: return "Too Many Requests";
    case 431: return "Request Header Fields Too Large";
    case 500: return "Internal Server Error";
    case 501: return "Not Implemented";
    case 503: return "Service Unavailable";
    case 505: return "HTTP Version Not Supported";
    default: return "Status";
    }
}

// Content-Length is written even for an empty body, so a client on a kept connection knows where
// the answer ends.
std::string Compose(const HttpResponse& response, bool keepAlive)
{
    std::string bytes = "HTTP/1.1 " + std::to_string(response.status) + " " + StatusText(response.status) + "\r\n";
    if (!response.contentType.empty()) bytes += "Content-Type: " + response.contentType + "\r\n";
    bytes += "Content-Length: " + std::to_string(response.body.size()) + "\r\n";
    bytes += keepAlive ? "Connection: keep-alive\r\n\r\n" : "Connection: close\r\n\r\n";
    bytes += response.body;
    return bytes;
}

// Gives how many connections the descriptor limit leaves room for: a limit of 1024 gives 1024 - 64
// = 960, while a small one of 100 is halved to 50 rather than nearly used up by the reserve. With
// no limit, or when it cannot be read, SIZE_MAX leaves the choice to the options.
std::size_t FileLimitRoom()
{
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return SIZE_MAX;
    const auto files = static_cast<std::size_t>(limit.rlim_cur);
    return files > 2 * ReservedFiles ? files - ReservedFiles : files / 2;
}

}  // namespace

// Shared because pending accept and back-off handlers hold a reference to it. Those handlers sit
// in its own _io, so it is Stop that ends them and lets the object go.
class HttpFront::Impl : public std::enable_shared_from_this<Impl> {
public:
    class Connection;

    Impl(HttpFrontOptions options, Handler handler) : _options(std::move(options)), _handler(std::move(handler)) {}

    bool Start(std::string& error);
    void Stop();
    int Port() const { return _port.load(); }
    std::size_t Connections() const { return _count.load(); }

private:
    friend class Connection;

    void Accept();
    void Adopt(tcp::socket socket);
    void Forget(Connection* connection);
    // Closes a draining connection, else the longest idle, else the oldest partial request;
    // false when every connection has a request being handled or answered.
    bool EvictOne();

    const HttpFrontOptions _options;
    const Handler _handler;
    // Declared before the work guard, acceptor and timer, which are built on it and so must be
    // destroyed first.
    asio::io_context _io;
    // Keeps run() from returning while nothing is pending; Stop resets it once the pool is done.
    asio::executor_work_guard<asio::io_context::executor_type> _work{_io.get_executor()};
    tcp::acceptor _acceptor{_io};
    asio::steady_timer _backoff{_io};
    std::chrono::milliseconds _backoffDelay{0};
    std::unique_ptr<asio::thread_pool> _pool;
    std::thread _thread;
    std::map<Connection*, std::shared_ptr<Connection>> _connections;  // I/O thread only
    std::size_t _maxConnections = 0;
    bool _stopping = false;  // I/O thread only
    bool _running = false;
    std::atomic<std::size_t> _count{0};
    std::atomic<int> _port{0};
};

// One client's socket, buffers and timer. Pending handlers hold a shared_ptr to it, so it can
// outlive its place in the table; the socket and timer handlers therefore test _closed first, as
// they may still run after Close.
class HttpFront::Impl::Connection : public std::enable_shared_from_this<Connection> {
public:
    Connection(Impl& owner, tcp::socket socket) : _owner(owner), _socket(std::move(socket)), _timer(owner._io)
    {
        std::error_code ignored;
        _source = _socket.remote_endpoint(ignored).address().to_string();
    }

    // Kept out of the constructor because shared_from_this needs a shared_ptr that already owns
    // the object. Continue sets the first deadline, on which WatchDeadline then arms the wait.
    void Start()
    {
        Continue();
        WatchDeadline();
    }

    // Which connection goes first when the table is full: a draining one, then the longest
    // idle, then the oldest partial request; one whose request is being handled or answered
    // never (nullopt).
    std::optional<std::pair<int, Clock::time_point>> EvictionOrder() const
    {
        switch (_state) {
        case State::Draining: return std::pair(0, _since);
        // Pairs compare by rank before time, so an idle connection (1) goes before a partial
        // request (2) even when the request is older.
        case State::Reading: return std::pair(_buffer.empty() ? 1 : 2, _since);
        case State::Handling:
        case State::Writing: return std::nullopt;
        }
        return std::nullopt;
    }

    void Close()
    {
        if (_closed) return;
        // Forget drops the table's reference, which may be the last one; this copy keeps the
        // object alive until Close returns.
        const auto keep = shared_from_this();
        _closed = true;
        std::error_code ignored;
        _socket.shutdown(tcp::socket::shutdown_both, ignored);
        _socket.close(ignored);
        _timer.cancel();
        _owner.Forget(this);
    }

private:
    enum class State { Reading, Handling, Writing, Draining };

    void SetDeadline(Clock::time_point at)
    {
        _deadline = at;
        _timer.expires_at(at);  // the pending wait ends early and re-arms on the new time
    }

    // Keeps one wait armed for as long as the connection lives, whatever deadline comes next.
    void WatchDeadline()
    {
        // The error code is ignored because _deadline decides: a wait cut short by SetDeadline
        // finds the new time still ahead and simply arms again.
        _timer.async_wait([self = shared_from_this()](std::error_code) {
            if (self->_closed) return;
            if (self->_deadline <= Clock::now()) self->Expired();
            if (self->_closed) return;
            self->_timer.expires_at(self->_deadline);
            self->WatchDeadline();
        });
    }

    void Expired()
    {
        // Only a partial request gets an answer; an idle client, one slow to take its answer and
        // one being drained are just closed.
        if (_state == State::Reading && !_buffer.empty()) return Refuse(408);
        Close();
    }

    // The answer and the drain that follows it share one deadline, so a refused client that
    // neither reads nor closes is gone within the drain time.
    void Refuse(int status)
    {
        // Must be set before Send, which picks the drain time over the write time-out by it, and
        // Drain later keeps that deadline.
        _refused = true;
        Send(Compose({status, std::string(), std::string()}, false), false);
    }

    // Ready for the next request, which may already be buffered (pipelined).
    void Continue()
    {
        _state = State::Reading;
        const Clock::time_point now = Clock::now();
        _since = now;
        // Set before Parse, which may lead to Dispatch or Refuse setting a deadline of its own;
        // the other way round this one would overwrite it.
        SetDeadline(now + (_buffer.empty() ? _owner._options.idleTimeout : _owner._options.requestTimeout));
        if (!Parse()) Read();
    }

    void Read()
    {
        _socket.async_read_some(asio::buffer(_chunk),
                                [self = shared_from_this()](std::error_code error, std::size_t n) {
                                    if (self->_closed) return;
                                    if (error) return self->Close();
                                    // The first bytes of a request swap the idle deadline for the
                                    // request deadline. Later chunks do not move it, so sending a
                                    // byte now and then buys no more time.
                                    if (self->_buffer.empty()) {
                                        self->_since = Clock::now();
                                        self->SetDeadline(self->_since + self->_owner._options.requestTimeout);
                                    }
                                    self->_buffer.append(self->_chunk.data(), n);
                                    // No read is started once Parse has taken or refused a
                                    // request, so a client cannot grow the buffer while its
                                    // request is being handled.
                                    if (!self->Parse()) self->Read();
                                });
    }

    // True when the buffer held a whole request or one we refuse: reading pauses.
    bool Parse()
    {
        if (_buffer.empty()) return false;
        HttpParse parse = ParseHttpRequest(_buffer, _owner._options.limits);
        switch (parse.outcome) {
        case HttpParse::Outcome::Incomplete: return false;
        case HttpParse::Outcome::Refused: Refuse(parse.status); return true;
        case HttpParse::Outcome::Complete:
            // The request owns copies of its strings, so erasing does not touch it. What stays is
            // the start of the next pipelined request, which Continue parses after the answer.
            _buffer.erase(0, parse.consumed);
            parse.request.source = _source;
            Dispatch(std::move(parse.request));
            return true;
        }
        return false;
    }

    void Dispatch(HttpRequest request)
    {
        _state = State::Handling;
        // The handler's running time is not limited here; Send sets the next real deadline.
        SetDeadline(Clock::time_point::max());
        asio::post(*_owner._pool, [self = shared_from_this(), request = std::move(request)] {
            HttpResponse response;
            // An exception must not leave the task, as one escaping a pool thread would end the
            // process.
            try {
                response = self->_owner._handler(request);
            } catch (...) {
                response = {500, std::string(), std::string()};
            }
            // The answer goes back to the loop thread, which owns the socket, the timer, _state
            // and _stopping. If the connection was closed meanwhile, Send drops it.
            asio::post(self->_owner._io, [self, response = std::move(response), keepAlive = request.keepAlive] {
                const bool keep = keepAlive && !self->_owner._stopping;
                self->Send(Compose(response, keep), keep);
            });
        });
    }

    void Send(std::string bytes, bool keepAlive)
    {
        if (_closed) return;
        _state = State::Writing;
        // asio::buffer does not copy, so the bytes must live in a member until the write
        // completes.
        _out = std::move(bytes);
        SetDeadline(Clock::now() + (_refused ? DrainTime : _owner._options.writeTimeout));
        asio::async_write(_socket, asio::buffer(_out),
                          [self = shared_from_this(), keepAlive](std::error_code error, std::size_t) {
                              if (self->_closed) return;
                              if (error) return self->Close();
                              if (keepAlive) return self->Continue();
                              self->Drain();
                          });
    }

    void Drain()
    {
        _state = State::Draining;
        _since = Clock::now();
        // Requests still buffered behind the last answer are dropped, not served.
        _buffer.clear();
        std::error_code ignored;
        // Only the sending side is shut, so the client sees the end of the answer while its
        // remaining bytes are still read.
        _socket.shutdown(tcp::socket::shutdown_send, ignored);
        if (!_refused) SetDeadline(Clock::now() + DrainTime);
        DrainMore();
    }

    // Each read overwrites _chunk and nothing is kept. The loop ends when the client closes, which
    // arrives as an error, or when the deadline closes the socket.
    void DrainMore()
    {
        _socket.async_read_some(asio::buffer(_chunk), [self = shared_from_this()](std::error_code error, std::size_t) {
            if (self->_closed) return;
            if (error) return self->Close();
            self->DrainMore();
        });
    }

    Impl& _owner;
    tcp::socket _socket;
    asio::steady_timer _timer;
    Clock::time_point _deadline = Clock::time_point::max();
    Clock::time_point _since = Clock::now();  // of the idle wait, the partial request or the drain
    State _state = State::Reading;
    std::array<char, 4096> _chunk{};
    std::string _buffer;
    std::string _out;
    std::string _source;
    bool _refused = false;
    bool _closed = false;
};

bool HttpFront::Impl::Start(std::string& error)
{
    std::error_code failure;
    tcp::resolver resolver(_io);
    const auto endpoints = resolver.resolve(_options.host, std::to_string(_options.port),
                                            tcp::resolver::passive | tcp::resolver::numeric_service, failure);
    if (failure || endpoints.empty()) {
        error = "cannot resolve " + _options.host;
        return false;
    }
    const tcp::endpoint endpoint = endpoints.begin()->endpoint();
    _acceptor.open(endpoint.protocol(), failure);
    // Lets a restarted server bind while old connections on the port are still in TIME_WAIT. Each
    // step runs only if the one before succeeded, so failure keeps the first error.
    if (!failure) _acceptor.set_option(tcp::acceptor::reuse_address(true), failure);
    if (!failure) _acceptor.bind(endpoint, failure);
    if (!failure) _acceptor.listen(asio::socket_base::max_listen_connections, failure);
    if (failure) {
        error =
            "cannot listen on " + _options.host + " port " + std::to_string(_options.port) + ": " + failure.message();
        return false;
    }
    // Read back from the socket because with port 0 the system picks the number.
    _port = _acceptor.local_endpoint().port();
    _maxConnections = std::max<std::size_t>(1, std::min(_options.maxConnections, FileLimitRoom()));
    _pool = std::make_unique<asio::thread_pool>(static_cast<std::size_t>(std::max(1, _options.workers)));
    Accept();
    _running = true;
    _thread = std::thread([this] { _io.run(); });
    return true;
}

// Closes everything on the loop thread, then joins the pool, then the loop. It must not be called
// from a handler, as it waits for the handler threads to finish. A second call, or one without a
// successful Start, returns at once.
void HttpFront::Impl::Stop()
{
    if (!_running) return;
    _running = false;
    std::promise<void> closed;
    asio::post(_io, [this, &closed] {
        _stopping = true;
        std::error_code ignored;
        _acceptor.close(ignored);
        _backoff.cancel();
        // A copy is walked because Close erases its entry from _connections through Forget.
        const auto all = _connections;
        for (const auto& entry : all) entry.second->Close();
        closed.set_value();
    });
    closed.get_future().wait();
    // No request is handed out any more; the running ones finish and their answers are dropped.
    _pool->join();
    // Released only after the pool has joined: the last handlers still post answers to _io, and
    // the loop must be there to run and discard them.
    _work.reset();
    _thread.join();
}

void HttpFront::Impl::Accept()
{
    _acceptor.async_accept([self = shared_from_this()](std::error_code error, tcp::socket socket) {
        if (self->_stopping || error == asio::error::operation_aborted) return;
        if (error) {
            // Out of descriptors or memory: make room and wait rather than retry at once.
            self->EvictOne();
            // Successive errors wait 10, 20, 40 and so on up to 640 ms, then 1000 ms; an accepted
            // connection sets the delay back to zero.
            self->_backoffDelay = std::clamp(self->_backoffDelay * 2, FirstBackoff, LongestBackoff);
            self->_backoff.expires_after(self->_backoffDelay);
            self->_backoff.async_wait([self](std::error_code waitError) {
                if (!waitError && !self->_stopping) self->Accept();
            });
            return;
        }
        self->_backoffDelay = std::chrono::milliseconds(0);
        self->Adopt(std::move(socket));
        self->Accept();
    });
}

// Gives a new socket a place in the table, evicting another connection when the table is full.
void HttpFront::Impl::Adopt(tcp::socket socket)
{
    if (_connections.size() >= _maxConnections && !EvictOne()) {
        // Every connection has a request being handled: this one is told so, without waiting.
        static const std::string Busy = Compose({503, std::string(), std::string()}, false);
        std::error_code ignored;
        // This runs on the loop thread, so a blocking write to a slow client would stall every
        // connection.
        socket.non_blocking(true, ignored);
        socket.write_some(asio::buffer(Busy), ignored);
        socket.shutdown(tcp::socket::shutdown_both, ignored);
        socket.close(ignored);
        return;
    }
    std::error_code ignored;
    socket.set_option(tcp::no_delay(true), ignored);
    auto connection = std::make_shared<Connection>(*this, std::move(socket));
    // The raw pointer is the key so that Forget can erase the entry from a plain this.
    _connections.emplace(connection.get(), connection);
    _count = _connections.size();
    connection->Start();
}

void HttpFront::Impl::Forget(Connection* connection)
{
    _connections.erase(connection);
    _count = _connections.size();
}

// Scans the whole table for the smallest order, skipping busy connections. Close comes after the
// loop because it erases from the map being walked.
bool HttpFront::Impl::EvictOne()
{
    std::shared_ptr<Connection> first;
    std::optional<std::pair<int, Clock::time_point>> firstOrder;
    for (const auto& [pointer, connection] : _connections) {
        const auto order = connection->EvictionOrder();
        if (order && (!firstOrder || *order < *firstOrder)) {
            firstOrder = order;
            first = connection;
        }
    }
    if (!first) return false;
    first->Close();
    return true;
}

HttpFront::HttpFront(HttpFrontOptions options, Handler handler)
    : _impl(std::make_shared<Impl>(std::move(options), std::move(handler)))
{}

// Joins the threads before the Impl can go, since destroying a joinable std::thread ends the
// process.
HttpFront::~HttpFront()
{
    Stop();
}

bool HttpFront::Start(std::string& error)
{
    return _impl->Start(error);
}

void HttpFront::Stop()
{
    _impl->Stop();
}

int HttpFront::Port() const
{
    return _impl->Port();
}

std::size_t HttpFront::Connections() const
{
    return _impl->Connections();
}

}  // namespace server
