/*
 * Relays TCP bytes between accepted clients and one target, with faults applied on the way. Each
 * accepted socket becomes a Link, listed in _links by id, which connects to the target and then
 * runs one read loop per direction. A read puts a chunk on that direction's queue, and pump()
 * writes the queue out when neither a hold nor a due time stops it. Links, delays, holds and
 * counts have no lock: once start() has launched the I/O thread they are touched only there, and
 * the controls reach them through Impl::run().
 */
#include "tools/online/FaultProxy.hpp"

#include <asio.hpp>

#include <array>
#include <deque>
#include <future>
#include <map>
#include <thread>

namespace online {

namespace {

using asio::ip::tcp;
using Clock = std::chrono::steady_clock;

// These index every two-element array below by direction; 1 - i is the opposite direction.
constexpr int kToServer = 0;
constexpr int kToClient = 1;

// For ToClient and index 0 the two comparisons give false and true, so the answer is false; for
// index 1 both give false, which are equal, so it is covered.
bool covers(Direction direction, int index)
{
    return direction == Direction::Both || (direction == Direction::ToServer) == (index == kToServer);
}

}  // namespace

class FaultProxy::Impl {
public:
    explicit Impl(FaultProxyOptions options) : _options(std::move(options)), _acceptor(_io) {}

    // Each step runs only if the one before it left ec clear, so the first failure is the one
    // reported. Both hosts must be numeric addresses, because make_address does not resolve names.
    bool start(std::string& error)
    {
        std::error_code ec;
        const auto address = asio::ip::make_address(_options.listenHost, ec);
        if (ec) return error = "bad listen address: " + ec.message(), false;
        const tcp::endpoint endpoint(address, _options.listenPort);
        _acceptor.open(endpoint.protocol(), ec);
        if (!ec) _acceptor.set_option(tcp::acceptor::reuse_address(true), ec);
        if (!ec) _acceptor.bind(endpoint, ec);
        if (!ec) _acceptor.listen(asio::socket_base::max_listen_connections, ec);
        if (ec) return error = "cannot listen: " + ec.message(), false;
        // Read back after the bind, since a listenPort of 0 lets the system choose the port.
        _port = _acceptor.local_endpoint().port();
        _target = tcp::endpoint(asio::ip::make_address(_options.targetHost, ec), _options.targetPort);
        if (ec) return error = "bad target address: " + ec.message(), false;
        // The first accept is queued before the thread starts; with no pending work, _io.run()
        // would return at once and the thread would end.
        accept();
        _thread = std::thread([this] { _io.run(); });
        return true;
    }

    // Does nothing if the thread was never started or has already been joined. It must not be
    // called from the I/O thread, which would then wait for itself.
    void stop()
    {
        if (!_thread.joinable()) return;
        run([this] {
            std::error_code ignored;
            _acceptor.close(ignored);
            // close() erases the link from _links, which would invalidate the iterator of a loop
            // over the map itself, so the loop walks a copy.
            auto links = _links;
            for (auto& [id, link] : links) link->close();
        });
        // With the acceptor and every link closed, the aborted handlers run and the thread ends.
        _thread.join();
    }

    std::uint16_t port() const { return _port; }

    // Runs task on the I/O thread and waits for it.
    template <class Task>
    auto run(Task task) -> decltype(task())
    {
        // With no thread running, nothing would execute a posted task, so it is called directly.
        if (!_thread.joinable()) return task();
        std::packaged_task<decltype(task())()> packaged(std::move(task));
        auto result = packaged.get_future();
        asio::post(_io, [&packaged] { packaged(); });
        // Blocking here is what lets the controls capture their arguments by reference. An
        // exception thrown by the task comes out of get() in the caller.
        return result.get();
    }

    void setDelay(Direction direction, std::chrono::milliseconds delay)
    {
        run([&] {
            for (int i : {kToServer, kToClient})
                if (covers(direction, i)) _delay[i] = delay;
        });
    }

    void hold(Direction direction, bool held)
    {
        run([&] {
            for (int i : {kToServer, kToClient})
                if (covers(direction, i)) _held[i] = held;
            // Bytes kept during a hold have no pending event to move them on, so a release has to
            // pump every link. When a hold begins, the same pass sends nothing, though a write
            // already under way still completes.
            for (auto& [id, link] : _links)
                for (int i : {kToServer, kToClient}) link->pump(i);
        });
    }

    bool cut(std::uint64_t id)
    {
        return run([&] {
            const auto found = _links.find(id);
            if (found == _links.end()) return false;
            ++_counts.cut;
            found->second->close();
            return true;
        });
    }

    std::size_t cutAll()
    {
        return run([&] {
            // The links leave _links as they close, so the number returned has to come from the
            // copy.
            auto links = _links;
            _counts.cut += links.size();
            for (auto& [id, link] : links) link->close();
            return links.size();
        });
    }

    void setRefusing(bool refusing)
    {
        run([&] { _refusing = refusing; });
    }

    std::vector<std::uint64_t> connections()
    {
        return run([&] {
            std::vector<std::uint64_t> ids;
            // Ids only rise and the map is sorted by key, which gives the oldest-first order.
            for (auto& [id, link] : _links) ids.push_back(id);
            return ids;
        });
    }

    FaultProxyCounts counts()
    {
        return run([&] { return _counts; });
    }

private:
    // One accepted connection and its connection to the target.
    class Link : public std::enable_shared_from_this<Link> {
    public:
        Link(Impl& owner, std::uint64_t id, tcp::socket client)
            : _owner(owner),
              _id(id),
              _sockets{tcp::socket(owner._io), std::move(client)},
              _timers{asio::steady_timer(owner._io), asio::steady_timer(owner._io)}
        {}

        // Nothing is read from the client until the target has answered. If the connect fails,
        // close() drops the client too. The captured self keeps the link alive until the handler
        // has run, even if a cut has removed it from the map meanwhile.
        void start()
        {
            _sockets[kToServer].async_connect(_owner._target, [self = shared_from_this()](std::error_code error) {
                if (self->_closed) return;
                if (error) return self->close();
                for (int i : {kToServer, kToClient}) self->read(i);
            });
        }

        // Bytes for direction i are read from the socket of the other end.
        void read(int i)
        {
            auto& source = _sockets[1 - i];
            source.async_read_some(
                asio::buffer(_buffers[i]), [self = shared_from_this(), i](std::error_code error, std::size_t n) {
                    if (self->_closed) return;
                    // The end of one direction is not the end of the link: chunks still queued go
                    // out first, and the other direction carries on. No new read is issued for
                    // this one.
                    if (error == asio::error::eof) {
                        self->_eof[i] = true;
                        return self->pump(i);
                    }
                    if (error) return self->close();
                    // Counted when read, so bytes still delayed or held are already in the totals.
                    auto& counts = self->_owner._counts;
                    (i == kToServer ? counts.bytesToServer : counts.bytesToClient) += n;
                    self->_queues[i].push_back(
                        Chunk{Clock::now() + self->_owner._delay[i],
                              std::vector<char>(self->_buffers[i].begin(), self->_buffers[i].begin() + n)});
                    self->pump(i);
                    // Reading goes on during a hold or delay, so the bytes gather in the queue
                    // here and not in the sender's socket.
                    self->read(i);
                });
        }

        // Moves direction i on by at most one step, and is called again after each event that
        // could allow another. Only one write per direction may be in flight, or chunks could mix
        // on the wire.
        void pump(int i)
        {
            if (_closed || _writing[i]) return;
            auto& queue = _queues[i];
            if (queue.empty()) {
                // Passes the end of stream on once the queue is empty, even during a hold. The
                // link closes when both directions have been shut down.
                if (_eof[i] && !_shut[i]) {
                    _shut[i] = true;
                    std::error_code ignored;
                    _sockets[i].shutdown(tcp::socket::shutdown_send, ignored);
                    if (_shut[1 - i]) close();
                }
                return;
            }
            if (_owner._held[i]) return;
            // Only the front chunk's time counts, which keeps the order when a delay shrinks. A
            // chunk due at 500 ms still goes before one read at 110 ms with no delay.
            if (queue.front().due > Clock::now()) {
                // Setting the expiry again would cancel the wait already pending.
                if (_timerArmed[i]) return;
                _timerArmed[i] = true;
                _timers[i].expires_at(queue.front().due);
                _timers[i].async_wait([self = shared_from_this(), i](std::error_code) {
                    self->_timerArmed[i] = false;
                    self->pump(i);
                });
                return;
            }
            _writing[i] = true;
            // The chunk stays at the front until the write completes, because the buffer points
            // into its bytes; push_back on a deque leaves that reference valid.
            asio::async_write(_sockets[i], asio::buffer(queue.front().bytes),
                              [self = shared_from_this(), i](std::error_code error, std::size_t) {
                                  self->_writing[i] = false;
                                  if (self->_closed) return;
                                  if (error) return self->close();
                                  self->_queues[i].pop_front();
                                  self->pump(i);
                              });
        }

        // Repeated calls do nothing. Handlers aborted by the closing still run later, and find
        // _closed set.
        void close()
        {
            if (_closed) return;
            _closed = true;
            for (int i : {kToServer, kToClient}) {
                std::error_code ignored;
                _timers[i].cancel();
                _sockets[i].close(ignored);
            }
            // Comes last, since the map may hold the last reference to this link.
            _owner._links.erase(_id);
        }

    private:
        struct Chunk {
            Clock::time_point due;
            std::vector<char> bytes;
        };

        Impl& _owner;
        std::uint64_t _id;
        // [kToServer] is the socket to the target, [kToClient] the accepted one: each is
        // where direction i writes.
        std::array<tcp::socket, 2> _sockets;
        std::array<asio::steady_timer, 2> _timers;
        // One read takes at most 16384 bytes, so a burst of 40000 becomes at least three chunks,
        // each with its own due time.
        std::array<std::array<char, 16384>, 2> _buffers{};
        std::array<std::deque<Chunk>, 2> _queues;
        std::array<bool, 2> _writing{false, false};
        std::array<bool, 2> _timerArmed{false, false};
        std::array<bool, 2> _eof{false, false};
        std::array<bool, 2> _shut{false, false};
        bool _closed = false;
    };

    void accept()
    {
        _acceptor.async_accept([self = this](std::error_code error, tcp::socket socket) {
            // Closing the acceptor ends the accept loop here; after other errors it goes on to the
            // next accept.
            if (error == asio::error::operation_aborted || !self->_acceptor.is_open()) return;
            if (!error) {
                // The TCP connection is made and then closed, so the newcomer gets no id and does
                // not count as accepted. Links already open are not affected.
                if (self->_refusing) {
                    ++self->_counts.refused;
                    std::error_code ignored;
                    socket.close(ignored);
                } else {
                    ++self->_counts.accepted;
                    const std::uint64_t id = ++self->_nextId;
                    auto link = std::make_shared<Link>(*self, id, std::move(socket));
                    self->_links.emplace(id, link);
                    link->start();
                }
            }
            self->accept();
        });
    }

    FaultProxyOptions _options;
    // Declared before the acceptor and the links so that it is destroyed after them: their sockets
    // and timers refer to it.
    asio::io_context _io;
    tcp::acceptor _acceptor;
    tcp::endpoint _target;
    std::uint16_t _port = 0;
    std::thread _thread;
    std::map<std::uint64_t, std::shared_ptr<Link>> _links;
    std::uint64_t _nextId = 0;
    std::array<std::chrono::milliseconds, 2> _delay{std::chrono::milliseconds(0), std::chrono::milliseconds(0)};
    std::array<bool, 2> _held{false, false};
    bool _refusing = false;
    FaultProxyCounts _counts;
};

FaultProxy::FaultProxy(FaultProxyOptions options) : _impl(std::make_shared<Impl>(std::move(options))) {}

// Destroying a std::thread that is still joinable would terminate the program, so the thread is
// joined first.
FaultProxy::~FaultProxy()
{
    stop();
}

bool FaultProxy::start(std::string& error)
{
    return _impl->start(error);
}

void FaultProxy::stop()
{
    _impl->stop();
}

std::uint16_t FaultProxy::port() const
{
    return _impl->port();
}

void FaultProxy::setDelay(Direction direction, std::chrono::milliseconds delay)
{
    _impl->setDelay(direction, delay);
}

void FaultProxy::hold(Direction direction, bool held)
{
    _impl->hold(direction, held);
}

bool FaultProxy::cut(std::uint64_t id)
{
    return _impl->cut(id);
}

std::size_t FaultProxy::cutAll()
{
    return _impl->cutAll();
}

void FaultProxy::setRefusing(bool refusing)
{
    _impl->setRefusing(refusing);
}

std::vector<std::uint64_t> FaultProxy::connections()
{
    return _impl->connections();
}

FaultProxyCounts FaultProxy::counts()
{
    return _impl->counts();
}

}  // namespace online
