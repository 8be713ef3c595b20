/*
 * Turns one TCP connection into a link that a client polls. Client calls are posted to the
 * connection's strand, where the handshake runs: version word and hello out, version word in, then
 * a loop of length header, payload and decoded event. Events wait in a mutex-guarded inbox that
 * receive() empties. A loss goes through end(), which leaves the client a last event with the
 * cause; a close by the client lets queued output drain and gives no event. Pending socket and
 * timer handlers hold the connection by shared_ptr and have no effect once finished_ is set.
 */
#include "platform/room/TcpRoomTransport.hpp"

#include "platform/room/RoomLimits.hpp"
#include "platform/room/RoomWire.hpp"

#include <asio.hpp>

#include <deque>
#include <mutex>
#include <vector>

namespace platform::room {

namespace {

using asio::ip::tcp;
using Clock = std::chrono::steady_clock;

// Everything here but the inbox runs on the connection's strand.
class Connection final : public std::enable_shared_from_this<Connection> {
public:
    Connection(asio::io_context& io, const TcpRoomTransportOptions& options)
        : options_(options),
          strand_(asio::make_strand(io)),
          socket_(strand_),
          connectTimer_(strand_),
          keepAliveTimer_(strand_),
          backgroundTimer_(strand_)
    {}

    // Needs a shared_ptr owner already, since shared_from_this() throws without one, so the
    // constructor could not do this.
    void start(const HelloRequest& hello)
    {
        auto helloFrame = RoomWire::frame(RoomRequest{hello});
        asio::post(strand_, [self = shared_from_this(), helloFrame = std::move(helloFrame)]() mutable {
            self->connect(std::move(helloFrame));
        });
    }

    // Encodes on the caller's thread and writes on the strand. Posts from one thread keep their
    // order, so its frames are queued in the order of the calls.
    void send(RoomRequest request)
    {
        auto bytes = RoomWire::frame(request);
        asio::post(strand_,
                   [self = shared_from_this(), bytes = std::move(bytes)]() mutable { self->queue(std::move(bytes)); });
    }

    std::vector<LinkEvent> receive()
    {
        std::lock_guard lock(inboxMutex_);
        std::vector<LinkEvent> events;
        // Swapping keeps the lock short and empties the inbox, so an event is handed out once, in
        // arrival order.
        events.swap(inbox_);
        return events;
    }

    // Works in two steps. The flag silences the link at once: waiting events are dropped and later
    // ones refused. The socket is closed afterwards on the strand, when output already queued has
    // been written. A second call has no further effect, as finish() acts once.
    void close()
    {
        {
            std::lock_guard lock(inboxMutex_);
            closedByClient_ = true;
            inbox_.clear();
        }
        asio::post(strand_, [self = shared_from_this()] {
            self->closing_ = true;
            if (!self->writing_) self->finish();
        });
    }

    void setPaused(bool paused, std::chrono::milliseconds timeout)
    {
        asio::post(strand_, [self = shared_from_this(), paused, timeout] {
            if (self->finished_) return;
            if (!paused) {
                self->backgroundTimer_.cancel();
                return;
            }
            // Setting the expiry cancels an earlier wait, so a repeated pause starts the countdown
            // afresh.
            self->backgroundTimer_.expires_after(timeout);
            self->backgroundTimer_.async_wait([self](std::error_code error) {
                if (!error) self->end(DisconnectCause::ClientTimeout);
            });
        });
    }

private:
    void connect(std::vector<std::uint8_t> hello)
    {
        std::error_code failure;
        auto address = asio::ip::make_address(options_.host, failure);
        if (failure) return end(DisconnectCause::ConnectError);
        // One deadline covers the TCP connect, the version exchange and the wait for
        // ConnectedEvent, which cancels it.
        connectTimer_.expires_after(options_.connectTimeout);
        connectTimer_.async_wait([self = shared_from_this()](std::error_code error) {
            if (!error && !self->established_) self->end(DisconnectCause::ConnectError);
        });
        auto self = shared_from_this();
        socket_.async_connect(tcp::endpoint(address, options_.port),
                              [self, hello = std::move(hello)](std::error_code error) mutable {
                                  if (self->finished_) return;
                                  if (error) return self->end(DisconnectCause::ConnectError);
                                  std::error_code ignored;
                                  self->socket_.set_option(tcp::no_delay(true), ignored);
                                  // Silence is counted from here, so time spent connecting brings
                                  // no ping or time-out nearer.
                                  self->lastHeard_ = self->lastSent_ = self->lastPing_ = Clock::now();
                                  self->queue({RoomWire::kVersionWord.begin(), RoomWire::kVersionWord.end()});
                                  self->queue(std::move(hello));
                                  self->readVersion();
                                  self->keepAlive();
                              });
    }

    void readVersion()
    {
        auto self = shared_from_this();
        // header_ holds the version word here and the length headers later. Sharing it works
        // because a read starts only after the one before has completed.
        asio::async_read(socket_, asio::buffer(header_), [self](std::error_code error, std::size_t) {
            if (self->finished_) return;
            if (error || self->header_ != RoomWire::kVersionWord) return self->end(DisconnectCause::ConnectError);
            self->readHeader();
        });
    }

    void readHeader()
    {
        auto self = shared_from_this();
        asio::async_read(socket_, asio::buffer(header_), [self](std::error_code error, std::size_t) {
            if (self->finished_) return;
            if (error) return self->end(self->readFailure());
            std::uint32_t length = RoomWire::payloadLength(self->header_);
            // Checked before the buffer is sized by it, so payload_ is never resized past
            // kMaxEventBytes.
            if (length == 0 || length > RoomLimits::kMaxEventBytes) return self->end(DisconnectCause::ReceiveError);
            self->payload_.resize(length);
            asio::async_read(self->socket_, asio::buffer(self->payload_),
                             [self](std::error_code readError, std::size_t) {
                                 if (self->finished_) return;
                                 if (readError) return self->end(self->readFailure());
                                 self->received();
                             });
        });
    }

    // The same socket error means a failed connect before ConnectedEvent and a broken link after
    // it; failed writes use this too.
    DisconnectCause readFailure() const
    {
        return established_ ? DisconnectCause::ReceiveError : DisconnectCause::ConnectError;
    }

    // Handles one whole frame and starts the next read last, so payload_ is not overwritten while
    // it is being decoded.
    void received()
    {
        auto event = RoomWire::decodeEvent(payload_);
        if (!event) return end(DisconnectCause::ReceiveError);
        // Only a complete frame that decodes counts as hearing the server. Pongs count too, though
        // they are not passed to the client.
        lastHeard_ = Clock::now();
        if (auto* closing = std::get_if<ClosingEvent>(&*event)) {
            // A refusal before establishment is still a loss, as the service reports it.
            return end(closing->cause, true);
        }
        if (std::holds_alternative<ConnectedEvent>(*event)) {
            established_ = true;
            connectTimer_.cancel();
        }
        if (!std::holds_alternative<PongEvent>(*event)) deliver(std::move(*event));
        readHeader();
    }

    // Re-arms itself until the link finishes. With the defaults it wakes every min(1000, 10000) /
    // 2 = 500 ms, so a ping due after 1000 ms goes out about half an interval late at worst.
    void keepAlive()
    {
        keepAliveTimer_.expires_after(std::min(options_.keepAliveInterval, options_.idleTimeout) / 2);
        keepAliveTimer_.async_wait([self = shared_from_this()](std::error_code error) {
            if (error || self->finished_) return;
            auto now = Clock::now();
            if (now - self->lastHeard_ > self->options_.idleTimeout) return self->end(DisconnectCause::ServerTimeout);
            // A ping keeps the server hearing a quiet phone, and its answer tells a phone that only
            // sends (the server echoes nothing to a sender) that the link is still alive.
            const auto interval = self->options_.keepAliveInterval;
            // lastPing_ spaces these pings. A phone that sends every 100 ms never passes the
            // lastSent_ test; if it last heard something 3000 ms ago, it still pings about once
            // per 1000 ms, not at every 500 ms wake-up.
            const bool unheard = now - self->lastHeard_ >= interval && now - self->lastPing_ >= interval;
            // A closing link adds no ping, which would only give the queue more to drain.
            if ((now - self->lastSent_ >= interval || unheard) && !self->closing_) {
                self->lastPing_ = now;
                self->queue(RoomWire::frame(RoomRequest{PingRequest{}}));
            }
            self->keepAlive();
        });
    }

    void queue(std::vector<std::uint8_t> bytes)
    {
        if (finished_) return;
        out_.push_back(std::move(bytes));
        if (!writing_) writeNext();
    }

    // Sends one buffer at a time, because overlapping async_write calls on a socket could mix
    // their bytes. The completion handler comes back here until the queue is empty, which is also
    // where a close that waited for output finishes.
    void writeNext()
    {
        if (out_.empty()) {
            writing_ = false;
            if (closing_) finish();
            return;
        }
        writing_ = true;
        lastSent_ = Clock::now();
        // The buffer must stay in place until the write completes. push_back on a deque keeps
        // references to its elements valid, so queue() may add frames meanwhile.
        asio::async_write(socket_, asio::buffer(out_.front()),
                          [self = shared_from_this()](std::error_code error, std::size_t) {
                              // finish() empties out_, so going on to pop_front() would act on an
                              // empty deque.
                              if (self->finished_) return;
                              self->out_.pop_front();
                              if (error) return self->end(self->readFailure());
                              self->writeNext();
                          });
    }

    void deliver(LinkEvent event)
    {
        {
            std::lock_guard lock(inboxMutex_);
            if (closedByClient_) return;
            inbox_.push_back(std::move(event));
        }
        // Called with the mutex released, so the callback may call receive() without deadlocking.
        if (options_.arrived) options_.arrived();
    }

    // The link is over: the client hears why (unless it closed it itself).
    void end(DisconnectCause cause, bool lostEvenIfNotEstablished = false)
    {
        if (finished_) return;
        // A ClosingEvent before ConnectedEvent gives LinkLostEvent; a wrong version word gives
        // LinkFailedEvent.
        if (established_ || lostEvenIfNotEstablished) {
            deliver(LinkLostEvent{cause});
        } else {
            deliver(LinkFailedEvent{cause});
        }
        finish();
    }

    void finish()
    {
        if (finished_) return;
        // Set before the cancels and the close, whose aborted handlers run later and test it.
        finished_ = true;
        out_.clear();
        connectTimer_.cancel();
        keepAliveTimer_.cancel();
        backgroundTimer_.cancel();
        std::error_code ignored;
        socket_.shutdown(tcp::socket::shutdown_both, ignored);
        socket_.close(ignored);
    }

    TcpRoomTransportOptions options_;
    asio::strand<asio::io_context::executor_type> strand_;
    tcp::socket socket_;
    asio::steady_timer connectTimer_;
    asio::steady_timer keepAliveTimer_;
    asio::steady_timer backgroundTimer_;
    std::array<std::uint8_t, 4> header_{};
    std::vector<std::uint8_t> payload_;
    std::deque<std::vector<std::uint8_t>> out_;
    Clock::time_point lastHeard_ = Clock::now();
    Clock::time_point lastSent_ = Clock::now();
    Clock::time_point lastPing_ = Clock::now();
    bool established_ = false;
    bool writing_ = false;
    bool closing_ = false;
    bool finished_ = false;

    // Also guards closedByClient_, which the client's thread sets and the strand reads.
    std::mutex inboxMutex_;
    std::vector<LinkEvent> inbox_;
    bool closedByClient_ = false;
};

// The client's handle. Pending handlers keep the Connection alive without it, so the destructor
// has to close the connection or it would go on reading and pinging.
class TcpLink final : public RoomLink {
public:
    TcpLink(std::shared_ptr<RoomIoThread> io, std::shared_ptr<Connection> connection)
        : io_(std::move(io)), connection_(std::move(connection))
    {}
    ~TcpLink() override { connection_->close(); }

    void send(RoomRequest request) override { connection_->send(std::move(request)); }
    std::vector<LinkEvent> receive() override { return connection_->receive(); }
    void close() override { connection_->close(); }
    void setPaused(bool paused, std::chrono::milliseconds timeout) override { connection_->setPaused(paused, timeout); }

private:
    std::shared_ptr<RoomIoThread> io_;  // outlives the connection's work
    std::shared_ptr<Connection> connection_;
};

}  // namespace

// Links share the transport's I/O thread and each holds it by its own shared_ptr, so a link can
// outlast the transport.
TcpRoomTransport::TcpRoomTransport(TcpRoomTransportOptions options, std::shared_ptr<RoomIoThread> io)
    : options_(std::move(options)), io_(io ? std::move(io) : std::make_shared<RoomIoThread>())
{}

// Returns before anything is connected. A failure to connect shows up later as a LinkFailedEvent
// from receive(), not as a null link.
std::unique_ptr<RoomLink> TcpRoomTransport::open(const HelloRequest& hello)
{
    auto connection = std::make_shared<Connection>(io_->context(), options_);
    connection->start(hello);
    return std::make_unique<TcpLink>(io_, std::move(connection));
}

}  // namespace platform::room
