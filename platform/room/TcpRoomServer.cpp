/*
 * Serves the room logic over TCP: one thread runs the io_context, and once it is started the
 * accepts, reads, writes, timers and tasks handed to a running server all take their turn there,
 * so the session tables need no lock. An accepted socket becomes a numbered session, which swaps
 * version words and then loops over header, payload and decoded request into the room logic. The
 * logic answers through send() and close(), which find the session by its id and queue frames on
 * it. A session leaves the table through forget(), either because the server ended it, with a
 * closing event and a linger, or because its link failed.
 */
#include "platform/room/TcpRoomServer.hpp"

#include "platform/room/RoomLimits.hpp"
#include "platform/room/RoomWire.hpp"

#include <asio.hpp>

#include <sys/resource.h>

#include <algorithm>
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

// A closed connection may read what the client still sends this long, so the
// reason written last is not lost to a reset.
constexpr auto kLinger = std::chrono::milliseconds(1000);
// Refusals lingering at once; beyond, a refused connection is just closed.
constexpr std::size_t kMaxLingeringRefusals = 64;
// A sweep walks the whole session table, so it is spaced out instead of running on every tick.
constexpr auto kSweepEvery = std::chrono::milliseconds(100);
constexpr auto kFirstBackoff = std::chrono::milliseconds(10);
constexpr auto kLongestBackoff = std::chrono::milliseconds(1000);
constexpr std::size_t kFirstPayloadBytes = 4096;
// Descriptors kept free for the process itself and for lingering refusals.
constexpr std::size_t kReservedFiles = 64 + kMaxLingeringRefusals;

// How many connections the descriptor limit leaves room for. With 128 reserved, a limit of 1024
// gives 896, while a limit of 200 is not above 256 and gives half, 100. Without a known limit the
// configured maximum decides alone.
std::size_t fileLimitRoom()
{
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return SIZE_MAX;
    const auto files = static_cast<std::size_t>(limit.rlim_cur);
    return files > 2 * kReservedFiles ? files - kReservedFiles : files / 2;
}
}  // namespace

class TcpRoomServer::Impl final : public RoomServerOutput {
public:
    class Session;

    explicit Impl(TcpRoomServerOptions options) : options_(std::move(options))
    {
        server_.setMaxConcurrentUsers(options_.maxConcurrentUsers);
        server_.setRoomNameSeed(options_.roomNameSeed);
        server_.setRoomLimits(options_.maxRoomsPerSource, options_.maxRooms);
        server_.setStateBudget(options_.stateBudget);
    }

    bool start(std::string& error);
    void stop();
    void withServer(const std::function<void(RoomServer&)>& task);
    std::size_t connections();
    std::size_t queuedBytes() { return queuedTotal_.load(); }
    std::string address() const { return options_.host + ":" + std::to_string(port_.load()); }
    std::uint16_t port() const { return port_.load(); }

    // Time since construction on the steady clock, so setting the system clock does not move any
    // time-out.
    RoomTime now() const { return std::chrono::duration_cast<RoomTime>(Clock::now() - start_); }

    void send(ClientId client, RoomEvent event) override;
    void close(ClientId client, DisconnectCause cause) override;
    std::string sourceOf(ClientId client) const override;

private:
    friend class Session;
    void accept();
    void adopt(tcp::socket socket);
    void tick();
    void sweep(RoomTime at);
    // Drops the client that has been outside any room longest; false when none may go.
    bool evictOutsider(RoomTime at);
    // While all output together is over its cap, the biggest backlogs are dropped.
    void shedOutput();
    // The server ends the link (time-out, eviction).
    void end(ClientId client, DisconnectCause cause, RoomTime at);
    // The link is gone from the client's side (error, malformed, overflow).
    void lost(ClientId client);
    // Takes the session out of the table; null when it was not there.
    std::shared_ptr<Session> forget(ClientId client);

    TcpRoomServerOptions options_;
    // Declared ahead of the acceptor and the timers, which are built on it and so must be
    // destroyed before it.
    asio::io_context io_;
    tcp::acceptor acceptor_{io_};
    asio::steady_timer ticker_{io_};
    asio::steady_timer backoff_{io_};
    std::chrono::milliseconds backoffDelay_{0};
    std::thread thread_;
    std::atomic<bool> running_{false};
    std::atomic<std::uint16_t> port_{0};
    Clock::time_point start_ = Clock::now();
    RoomTime lastSweep_{0};
    RoomServer server_{*this};
    // The sessions the logic can reach. One taken out of here lives on while its own pending
    // handlers hold it.
    std::map<ClientId, std::shared_ptr<Session>> sessions_;
    std::map<std::string, std::size_t> perSource_;  // open sessions per source
    std::size_t maxConnections_ = 0;
    // A copy of the size of sessions_, atomic so that connections() can read it from another
    // thread.
    std::atomic<std::size_t> sessionCount_{0};
    std::atomic<std::size_t> queuedTotal_{0};
    std::size_t lingeringRefusals_ = 0;
    // Starts at 1, as refused connections are given the id 0 and never enter the table.
    ClientId nextClient_ = 1;
};

// One connection. Each pending operation captures a shared pointer to the session, so it lives
// until the last handler has run or been dropped. The flags only move forward: registered_ is
// cleared when the owner lets go, closing_ is set once the last frame is queued, draining_ once
// output is shut down and finished_ once the socket is closed.
class TcpRoomServer::Impl::Session final : public std::enable_shared_from_this<Session> {
public:
    Session(Impl& owner, tcp::socket socket, ClientId id, std::string source)
        : owner_(owner),
          socket_(std::move(socket)),
          linger_(owner.io_),
          id_(id),
          source_(std::move(source)),
          lastHeard_(owner.now()),
          outsideSince_(lastHeard_)
    {}

    ClientId id() const { return id_; }
    const std::string& source() const { return source_; }
    RoomTime lastHeard() const { return lastHeard_; }
    // Zero once the bytes are released, so shedOutput() does not pick the same session twice.
    std::size_t queued() const { return accounted_ ? queued_ : 0; }
    // Since when the client has been in no room (nullopt while it is in one).
    std::optional<RoomTime>& outsideSince() { return outsideSince_; }

    // The client speaks first: its version word is awaited before ours is sent, and a wrong one
    // ends the link without a reply. The idle time already runs from construction, so a client
    // that stays silent here is swept out too.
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

    // A connection the server has no room for: it learns why, then is closed.
    void refuse()
    {
        // This session was never in the table, so a later fail() must not report it to the owner
        // as lost.
        registered_ = false;
        ++owner_.lingeringRefusals_;
        refusal_ = true;
        queue(std::vector<std::uint8_t>(RoomWire::kVersionWord.begin(), RoomWire::kVersionWord.end()));
        closeWith(DisconnectCause::MaxConcurrentUsers);
    }

    void queue(std::vector<std::uint8_t> bytes)
    {
        if (overflowed_ || finished_) return;
        // An empty queue takes a message of any size, so one frame above the cap can still go out.
        // With a cap of 1000, 200 bytes on top of 900 overflow, but 5000 bytes on an empty queue
        // are accepted.
        if (queued_ != 0 && queued_ + bytes.size() > owner_.options_.maxQueuedBytes) return overflow();
        queued_ += bytes.size();
        owner_.queuedTotal_ += bytes.size();
        out_.push_back(std::move(bytes));
        if (!writing_) writeNext();
        if (owner_.queuedTotal_ > owner_.options_.maxTotalQueuedBytes) owner_.shedOutput();
    }

    // Too much unread output: the client is dropped. Called from inside the
    // logic, so the drop waits for the next turn.
    void overflow()
    {
        if (overflowed_) return;
        overflowed_ = true;
        // The bytes leave the total at once, before the posted fail() runs, because the loop in
        // shedOutput() relies on the total falling with each call.
        release();
        asio::post(owner_.io_, [self = shared_from_this()] { self->fail(); });
    }

    // The server ended this client: say why, then close once it is written.
    void closeWith(DisconnectCause cause)
    {
        // The callers have already taken the session out of the table. Clearing the flag stops the
        // read loop and keeps a later error from reporting the client a second time.
        registered_ = false;
        queue(RoomWire::frame(RoomEvent{ClosingEvent{cause}}));
        closing_ = true;
        // A client that does not read its last words is not waited for.
        linger_.expires_after(kLinger);
        // The handler's reference keeps the session alive now that the table has dropped it.
        // finish() cancels the timer, which arrives here as an error and is ignored.
        linger_.async_wait([self = shared_from_this()](std::error_code error) {
            if (!error) self->finish();
        });
        // Reached when queue() took no frame and no write is under way. Otherwise writeNext()
        // calls drain() when the queue runs empty.
        if (!writing_) drain();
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
            // Checked before any payload is read. A payload holds at least its type byte, so zero
            // is malformed as well.
            if (length == 0 || length > RoomLimits::kMaxRequestBytes) return self->fail();
            self->expected_ = length;
            self->payload_.clear();
            self->readPayload();
        });
    }

    // The buffer at most doubles what has arrived, so an announced length alone pins nothing.
    void readPayload()
    {
        const std::size_t have = payload_.size();
        if (have == expected_) return received();
        // For an announced 20000 bytes the buffer is 4096, then 8192, 16384 and 20000 if each step
        // fills up. After a short read of 1000 bytes it is 4096 again, not 2000.
        payload_.resize(std::min(expected_, std::max<std::size_t>(kFirstPayloadBytes, 2 * have)));
        socket_.async_read_some(asio::buffer(payload_.data() + have, payload_.size() - have),
                                [self = shared_from_this(), have](std::error_code error, std::size_t n) {
                                    if (!self->registered_) return;
                                    if (error) return self->fail();
                                    // Cut back to what has arrived, because the next round takes
                                    // the size of payload_ as the count of bytes received.
                                    self->payload_.resize(have + n);
                                    self->readPayload();
                                });
    }

    void received()
    {
        auto request = RoomWire::decodeRequest(payload_);
        if (!request) return fail();
        lastHeard_ = owner_.now();
        // A ping is answered here without reaching the logic. It counts as being heard, so it
        // holds off the idle time-out but not the one for staying outside rooms.
        if (std::holds_alternative<PingRequest>(*request)) {
            queue(RoomWire::frame(RoomEvent{PongEvent{}}));
        } else {
            owner_.server_.handle(id_, *request, lastHeard_);
        }
        // The logic may have closed this very client while handling the request. The next header
        // is read only after the handling, so a client's requests are taken in the order sent.
        if (registered_) readHeader();
    }

    // Sends the queue one message at a time, since two overlapping writes on a socket could mix
    // their bytes.
    void writeNext()
    {
        if (out_.empty()) {
            writing_ = false;
            if (closing_) drain();
            return;
        }
        writing_ = true;
        auto self = shared_from_this();
        // The buffer points into the front element, which must stay until the handler pops it.
        // Adding at the back of a deque does not move it.
        asio::async_write(socket_, asio::buffer(out_.front()), [self](std::error_code error, std::size_t) {
            const std::size_t size = self->out_.front().size();
            self->queued_ -= size;
            // After release() these bytes are already off the total, and taking them off twice
            // would wrap the unsigned counter.
            if (self->accounted_) self->owner_.queuedTotal_ -= size;
            self->out_.pop_front();
            if (error) {
                // queued_ still counts the messages dropped here, so that release(), reached
                // through fail(), takes them off the total.
                self->out_.clear();
                self->writing_ = false;
                return self->fail();
            }
            self->writeNext();
        });
    }

    // Everything is written: no more output, and what the client still sends
    // is read and dropped until it closes or the linger time is over.
    void drain()
    {
        // Both closeWith() and writeNext() can get here, and a second call must not start a second
        // discard loop.
        if (finished_ || draining_) return;
        draining_ = true;
        std::error_code ignored;
        socket_.shutdown(tcp::socket::shutdown_send, ignored);
        discard();
    }

    void discard()
    {
        socket_.async_read_some(asio::buffer(sink_), [self = shared_from_this()](std::error_code error, std::size_t) {
            if (self->finished_) return;
            if (error) return self->finish();
            self->discard();
        });
    }

    void release()
    {
        if (!accounted_) return;
        accounted_ = false;
        owner_.queuedTotal_ -= queued_;
    }

    // The single end of a session, reached from the linger timer, a read error or fail(); repeated
    // calls do nothing. Closing the socket makes pending reads and writes complete with an error,
    // which lets go of their references to the session.
    void finish()
    {
        if (finished_) return;
        finished_ = true;
        release();
        // Undoes the increment in refuse(), once, thanks to the finished_ check.
        if (refusal_) --owner_.lingeringRefusals_;
        linger_.cancel();
        std::error_code ignored;
        socket_.shutdown(tcp::socket::shutdown_both, ignored);
        socket_.close(ignored);
    }

    Impl& owner_;
    tcp::socket socket_;
    asio::steady_timer linger_;
    ClientId id_;
    std::string source_;
    RoomTime lastHeard_;
    std::optional<RoomTime> outsideSince_;
    std::array<std::uint8_t, 4> header_{};
    std::vector<std::uint8_t> payload_;
    std::size_t expected_ = 0;
    std::array<std::uint8_t, 512> sink_{};
    std::deque<std::vector<std::uint8_t>> out_;
    std::size_t queued_ = 0;
    bool accounted_ = true;  // queued_ counts in the owner's total
    bool writing_ = false;
    bool closing_ = false;
    bool draining_ = false;
    bool finished_ = false;
    bool overflowed_ = false;
    bool refusal_ = false;
    bool registered_ = true;  // known to the owner, whose logic may still talk to it
};

bool TcpRoomServer::Impl::start(std::string& error)
{
    std::error_code failure;
    // The host must be a literal address; no name is looked up.
    auto address = asio::ip::make_address(options_.host, failure);
    if (failure) {
        error = "not an IP address: " + options_.host;
        return false;
    }
    tcp::endpoint endpoint(address, options_.port);
    acceptor_.open(endpoint.protocol(), failure);
    // Each step runs only if the ones before it succeeded, so failure keeps the first error for
    // the message.
    if (!failure) acceptor_.set_option(tcp::acceptor::reuse_address(true), failure);
    if (!failure) acceptor_.bind(endpoint, failure);
    if (!failure) acceptor_.listen(asio::socket_base::max_listen_connections, failure);
    if (failure) {
        error = "cannot listen on " + options_.host + ":" + std::to_string(options_.port) + ": " + failure.message();
        return false;
    }
    // Read back from the listener, because with port 0 the system picks one.
    port_ = acceptor_.local_endpoint().port();
    maxConnections_ = std::max<std::size_t>(1, std::min(options_.maxConnections, fileLimitRoom()));
    // Both put work on the io_context before the thread starts, as run() returns at once when
    // there is nothing to wait for.
    accept();
    tick();
    running_ = true;
    thread_ = std::thread([this] { io_.run(); });
    return true;
}

void TcpRoomServer::Impl::stop()
{
    // The exchange lets one call through, so an explicit stop() followed by the destructor joins
    // the thread once. It must not be called on the io thread, which cannot join itself.
    if (!running_.exchange(false)) return;
    io_.stop();
    thread_.join();
}

// Runs the task where it cannot overlap the logic: directly while no thread is running, else on
// the io thread, with the caller blocked until it is done. Calling it from the io thread while
// running would wait for itself.
void TcpRoomServer::Impl::withServer(const std::function<void(RoomServer&)>& task)
{
    if (!running_) return task(server_);
    std::mutex mutex;
    std::condition_variable finished;
    bool done = false;
    asio::post(io_, [&] {
        task(server_);
        // Notifying under the lock keeps the caller from returning, and destroying the mutex and
        // condition on its stack, while they are still in use here.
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
        if (error == asio::error::operation_aborted) return;
        if (error) {
            // Out of descriptors or memory: make room and wait instead of retrying at once.
            evictOutsider(now());
            // Repeated failures wait 10, 20, 40 and so on up to 640, then 1000 ms. The first
            // doubling of 0 is raised to 10 by the clamp, and a successful accept resets the
            // delay.
            backoffDelay_ = std::clamp(backoffDelay_ * 2, std::chrono::milliseconds(kFirstBackoff),
                                       std::chrono::milliseconds(kLongestBackoff));
            backoff_.expires_after(backoffDelay_);
            backoff_.async_wait([this](std::error_code waitError) {
                if (!waitError) accept();
            });
            return;
        }
        backoffDelay_ = std::chrono::milliseconds(0);
        adopt(std::move(socket));
        accept();
    });
}

void TcpRoomServer::Impl::adopt(tcp::socket socket)
{
    std::error_code ignored;
    // Frames are often small, so they are sent at once instead of being held back to be merged.
    socket.set_option(tcp::no_delay(true), ignored);
    std::string source = socket.remote_endpoint(ignored).address().to_string();
    const std::size_t limit = options_.maxConnectionsPerSource;
    const bool sourceFull = limit != 0 && perSource_[source] >= limit;
    // The source's own limit is tested first, so a source that is already full cannot push out
    // somebody else's client.
    if (sourceFull || (sessions_.size() >= maxConnections_ && !evictOutsider(now()))) {
        // Looking up the count with [] adds a zero entry, which is removed so that refused sources
        // do not pile up in the map.
        if (perSource_[source] == 0) perSource_.erase(source);
        if (lingeringRefusals_ >= kMaxLingeringRefusals) return;  // closed bare by the socket's end
        std::make_shared<Session>(*this, std::move(socket), 0, std::move(source))->refuse();
        return;
    }
    ++perSource_[source];
    auto session = std::make_shared<Session>(*this, std::move(socket), nextClient_++, std::move(source));
    sessions_.emplace(session->id(), session);
    sessionCount_ = sessions_.size();
    session->start();
}

// The null result tells callers that the client was already ended, so closing happens once. The
// returned pointer keeps the session alive for its last frame.
std::shared_ptr<TcpRoomServer::Impl::Session> TcpRoomServer::Impl::forget(ClientId client)
{
    auto found = sessions_.find(client);
    if (found == sessions_.end()) return nullptr;
    auto session = found->second;
    sessions_.erase(found);
    sessionCount_ = sessions_.size();
    if (const auto counted = perSource_.find(session->source()); counted != perSource_.end() && --counted->second == 0)
        perSource_.erase(counted);
    return session;
}

std::string TcpRoomServer::Impl::sourceOf(ClientId client) const
{
    const auto found = sessions_.find(client);
    return found != sessions_.end() ? found->second->source() : std::string();
}

// Clients in a room, or outside for less than evictAfter, are passed over. If that is 5 s and
// three clients have been outside for 4, 7 and 9 s, the one with 9 s goes.
bool TcpRoomServer::Impl::evictOutsider(RoomTime at)
{
    std::shared_ptr<Session> oldest;
    for (const auto& [id, session] : sessions_) {
        const std::optional<RoomTime>& since = session->outsideSince();
        if (!since || at - *since < RoomTime(options_.evictAfter)) continue;
        if (!oldest || *since < *oldest->outsideSince()) oldest = session;
    }
    if (!oldest) return false;
    end(oldest->id(), DisconnectCause::ServerTimeout, at);
    return true;
}

// With a cap of 100 and backlogs of 60, 30 and 20, dropping the 60 leaves 50 and the loop ends.
// overflow() only posts the removal, so sessions_ does not change during the walk.
void TcpRoomServer::Impl::shedOutput()
{
    while (queuedTotal_ > options_.maxTotalQueuedBytes) {
        std::shared_ptr<Session> biggest;
        for (const auto& [id, session] : sessions_) {
            if (session->queued() > 0 && (!biggest || session->queued() > biggest->queued())) biggest = session;
        }
        // What is left belongs to sessions already out of the table, which end by their linger
        // time.
        if (!biggest) return;
        biggest->overflow();
    }
}

void TcpRoomServer::Impl::tick()
{
    ticker_.expires_after(options_.tick);
    ticker_.async_wait([this](std::error_code error) {
        if (error) return;
        RoomTime at = now();
        if (at - lastSweep_ >= RoomTime(kSweepEvery)) {
            lastSweep_ = at;
            sweep(at);
        }
        server_.advance(at);
        // Re-armed after the work, so a slow turn delays the next tick and does not let ticks pile
        // up. The logic is given the measured time, not a count of ticks.
        tick();
    });
}

void TcpRoomServer::Impl::sweep(RoomTime at)
{
    // Collected first, because end() erases from the map being walked.
    std::vector<ClientId> expired;
    for (const auto& [id, session] : sessions_) {
        std::optional<RoomTime>& since = session->outsideSince();
        if (server_.inRoom(id)) {
            // Being in a room clears the mark, so the time outside starts afresh at the first
            // sweep that finds the client without one.
            since.reset();
        } else if (!since) {
            since = at;
        }
        const bool silent = at - session->lastHeard() > RoomTime(options_.idleTimeout);
        const bool outside = since && at - *since > RoomTime(options_.outsideRoomTimeout);
        if (silent || outside) expired.push_back(id);
    }
    for (ClientId id : expired) end(id, DisconnectCause::ServerTimeout, at);
}

void TcpRoomServer::Impl::end(ClientId client, DisconnectCause cause, RoomTime at)
{
    auto session = forget(client);
    if (!session) return;
    // The logic is told after the session has left the table, so whatever it sends this client in
    // response goes nowhere and the closing event stays the last frame.
    server_.clientClosed(client, at);
    session->closeWith(cause);
}

// The session closes its own socket in fail(), so here only the table and the logic are brought up
// to date.
void TcpRoomServer::Impl::lost(ClientId client)
{
    forget(client);
    server_.clientClosed(client, now());
}

void TcpRoomServer::Impl::send(ClientId client, RoomEvent event)
{
    // An id that has already left the table is skipped quietly, before any encoding is done.
    auto found = sessions_.find(client);
    if (found != sessions_.end()) found->second->queue(RoomWire::frame(event));
}

// Called by the logic itself, so unlike end() it does not report the client back through
// clientClosed().
void TcpRoomServer::Impl::close(ClientId client, DisconnectCause cause)
{
    if (auto session = forget(client)) session->closeWith(cause);
}

TcpRoomServer::TcpRoomServer(TcpRoomServerOptions options) : impl_(std::make_shared<Impl>(std::move(options))) {}

TcpRoomServer::~TcpRoomServer()
{
    // The thread uses Impl and must be joined before it goes; destroying a joinable std::thread
    // would terminate the process.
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
// Zero until start() has bound the listener.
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
std::size_t TcpRoomServer::queuedBytes()
{
    return impl_->queuedBytes();
}

}  // namespace platform::room
