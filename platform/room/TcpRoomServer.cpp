#include "platform/room/TcpRoomServer.hpp"

#include "platform/room/RoomLimits.hpp"
#include "platform/room/RoomWire.hpp"

#include <asio.hpp>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

namespace platform::room {

namespace {
using asio::ip::tcp;
using Clock = std::chrono::steady_clock;
}  // namespace

class TcpRoomServer::Impl final : public RoomServerOutput {
public:
    class Session;

    explicit Impl(TcpRoomServerOptions options) : options_(std::move(options))
    {
        server_.setMaxConcurrentUsers(options_.maxConcurrentUsers);
        server_.setRoomNameSeed(options_.roomNameSeed);
    }

    bool start(std::string& error);
    void stop();
    void withServer(const std::function<void(RoomServer&)>& task);
    std::size_t connections();
    std::string address() const { return options_.host + ":" + std::to_string(port_.load()); }
    std::uint16_t port() const { return port_.load(); }

    RoomTime now() const { return std::chrono::duration_cast<RoomTime>(Clock::now() - start_); }

    void send(ClientId client, RoomEvent event) override;
    void close(ClientId client, DisconnectCause cause) override;

private:
    friend class Session;
    void accept();
    void tick();
    // The link is gone from the client's side (error, malformed, timed out).
    void lost(ClientId client);

    TcpRoomServerOptions options_;
    asio::io_context io_;
    tcp::acceptor acceptor_{io_};
    asio::steady_timer ticker_{io_};
    std::thread thread_;
    std::atomic<bool> running_{false};
    std::atomic<std::uint16_t> port_{0};
    Clock::time_point start_ = Clock::now();
    RoomServer server_{*this};
    std::map<ClientId, std::shared_ptr<Session>> sessions_;
    std::atomic<std::size_t> sessionCount_{0};
    ClientId nextClient_ = 1;
};

class TcpRoomServer::Impl::Session final : public std::enable_shared_from_this<Session> {
public:
    Session(Impl& owner, tcp::socket socket, ClientId id)
        : owner_(owner), socket_(std::move(socket)), id_(id), lastHeard_(owner.now())
    {}

    ClientId id() const { return id_; }
    RoomTime lastHeard() const { return lastHeard_; }

    void start()
    {
        auto self = shared_from_this();
        asio::async_read(socket_, asio::buffer(header_), [self](std::error_code error, std::size_t) {
            if (error) return self->fail();
            if (versionMatches(self->header_)) {
                self->queue(std::vector<std::uint8_t>(RoomWire::kVersionWord.begin(), RoomWire::kVersionWord.end()));
                self->readHeader();
            } else {
                self->fail();
            }
        });
    }

    void queue(std::vector<std::uint8_t> bytes)
    {
        if (overflowed_ || finished_) return;
        queued_ += bytes.size();
        if (queued_ > owner_.options_.maxQueuedBytes) {
            // Called from inside the logic: the drop waits for the next turn.
            overflowed_ = true;
            asio::post(owner_.io_, [self = shared_from_this()] { self->fail(); });
            return;
        }
        out_.push_back(std::move(bytes));
        if (!writing_) writeNext();
    }

    // The server ended this client: say why, then close once it is written.
    void closeWith(DisconnectCause cause)
    {
        registered_ = false;
        queue(RoomWire::frame(RoomEvent{ClosingEvent{cause}}));
        closing_ = true;
        if (!writing_) finish();
    }

    // Ends the connection from our side without a word.
    void fail()
    {
        if (registered_) {
            registered_ = false;
            owner_.lost(id_);
        }
        finish();
    }

private:
    static bool versionMatches(const std::array<std::uint8_t, 4>& word) { return word == RoomWire::kVersionWord; }

    void readHeader()
    {
        auto self = shared_from_this();
        asio::async_read(socket_, asio::buffer(header_), [self](std::error_code error, std::size_t) {
            if (!self->registered_) return;  // closing: the rest is not read
            if (error) return self->fail();
            std::uint32_t length = RoomWire::payloadLength(self->header_);
            if (length == 0 || length > RoomLimits::kMaxRequestBytes) return self->fail();
            self->payload_.resize(length);
            asio::async_read(self->socket_, asio::buffer(self->payload_),
                             [self](std::error_code readError, std::size_t) {
                                 if (!self->registered_) return;
                                 if (readError) return self->fail();
                                 self->received();
                             });
        });
    }

    void received()
    {
        auto request = RoomWire::decodeRequest(payload_);
        if (!request) return fail();
        lastHeard_ = owner_.now();
        if (std::holds_alternative<PingRequest>(*request)) {
            queue(RoomWire::frame(RoomEvent{PongEvent{}}));
        } else {
            owner_.server_.handle(id_, *request, lastHeard_);
        }
        if (registered_) readHeader();
    }

    void writeNext()
    {
        if (out_.empty()) {
            writing_ = false;
            if (closing_) finish();
            return;
        }
        writing_ = true;
        auto self = shared_from_this();
        asio::async_write(socket_, asio::buffer(out_.front()), [self](std::error_code error, std::size_t written) {
            self->queued_ -= written;
            self->out_.pop_front();
            if (error) {
                self->out_.clear();
                self->writing_ = false;
                return self->fail();
            }
            self->writeNext();
        });
    }

    void finish()
    {
        if (finished_) return;
        finished_ = true;
        std::error_code ignored;
        socket_.shutdown(tcp::socket::shutdown_both, ignored);
        socket_.close(ignored);
    }

    Impl& owner_;
    tcp::socket socket_;
    ClientId id_;
    RoomTime lastHeard_;
    std::array<std::uint8_t, 4> header_{};
    std::vector<std::uint8_t> payload_;
    std::deque<std::vector<std::uint8_t>> out_;
    std::size_t queued_ = 0;
    bool writing_ = false;
    bool closing_ = false;
    bool finished_ = false;
    bool overflowed_ = false;
    bool registered_ = true;  // known to the owner, whose logic may still talk to it
};

bool TcpRoomServer::Impl::start(std::string& error)
{
    std::error_code failure;
    auto address = asio::ip::make_address(options_.host, failure);
    if (failure) {
        error = "not an IP address: " + options_.host;
        return false;
    }
    tcp::endpoint endpoint(address, options_.port);
    acceptor_.open(endpoint.protocol(), failure);
    if (!failure) acceptor_.set_option(tcp::acceptor::reuse_address(true), failure);
    if (!failure) acceptor_.bind(endpoint, failure);
    if (!failure) acceptor_.listen(asio::socket_base::max_listen_connections, failure);
    if (failure) {
        error = "cannot listen on " + options_.host + ":" + std::to_string(options_.port) + ": " + failure.message();
        return false;
    }
    port_ = acceptor_.local_endpoint().port();
    accept();
    tick();
    running_ = true;
    thread_ = std::thread([this] { io_.run(); });
    return true;
}

void TcpRoomServer::Impl::stop()
{
    if (!running_.exchange(false)) return;
    io_.stop();
    thread_.join();
}

void TcpRoomServer::Impl::withServer(const std::function<void(RoomServer&)>& task)
{
    if (!running_) return task(server_);
    std::mutex mutex;
    std::condition_variable finished;
    bool done = false;
    asio::post(io_, [&] {
        task(server_);
        std::lock_guard lock(mutex);
        done = true;
        finished.notify_one();
    });
    std::unique_lock lock(mutex);
    finished.wait(lock, [&] { return done; });
}

std::size_t TcpRoomServer::Impl::connections()
{
    return sessionCount_.load();
}

void TcpRoomServer::Impl::accept()
{
    acceptor_.async_accept([this](std::error_code error, tcp::socket socket) {
        if (error) {
            if (error == asio::error::operation_aborted) return;
        } else if (sessions_.size() < options_.maxConnections) {
            std::error_code ignored;
            socket.set_option(tcp::no_delay(true), ignored);
            auto session = std::make_shared<Session>(*this, std::move(socket), nextClient_++);
            sessions_.emplace(session->id(), session);
            sessionCount_ = sessions_.size();
            session->start();
        }
        accept();
    });
}

void TcpRoomServer::Impl::tick()
{
    ticker_.expires_after(options_.tick);
    ticker_.async_wait([this](std::error_code error) {
        if (error) return;
        RoomTime at = now();
        std::vector<std::shared_ptr<Session>> idle;
        for (const auto& [id, session] : sessions_) {
            if (at - session->lastHeard() > RoomTime(options_.idleTimeout)) idle.push_back(session);
        }
        for (const auto& session : idle) {
            if (sessions_.count(session->id()) == 0) continue;
            sessions_.erase(session->id());
            sessionCount_ = sessions_.size();
            server_.clientClosed(session->id(), at);
            session->closeWith(DisconnectCause::ServerTimeout);
        }
        server_.advance(at);
        tick();
    });
}

void TcpRoomServer::Impl::lost(ClientId client)
{
    sessions_.erase(client);
    sessionCount_ = sessions_.size();
    server_.clientClosed(client, now());
}

void TcpRoomServer::Impl::send(ClientId client, RoomEvent event)
{
    auto found = sessions_.find(client);
    if (found != sessions_.end()) found->second->queue(RoomWire::frame(event));
}

void TcpRoomServer::Impl::close(ClientId client, DisconnectCause cause)
{
    auto found = sessions_.find(client);
    if (found == sessions_.end()) return;
    auto session = found->second;
    sessions_.erase(found);
    sessionCount_ = sessions_.size();
    session->closeWith(cause);
}

TcpRoomServer::TcpRoomServer(TcpRoomServerOptions options) : impl_(std::make_shared<Impl>(std::move(options))) {}

TcpRoomServer::~TcpRoomServer()
{
    stop();
}

bool TcpRoomServer::start(std::string& error)
{
    return impl_->start(error);
}
void TcpRoomServer::stop()
{
    impl_->stop();
}
std::string TcpRoomServer::address() const
{
    return impl_->address();
}
std::uint16_t TcpRoomServer::port() const
{
    return impl_->port();
}
void TcpRoomServer::withServer(const std::function<void(RoomServer&)>& task)
{
    impl_->withServer(task);
}
std::size_t TcpRoomServer::connections()
{
    return impl_->connections();
}

}  // namespace platform::room
