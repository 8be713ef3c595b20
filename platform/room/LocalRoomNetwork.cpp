/*
 * Simulates phones' links to one RoomServer as queues of items stamped with their arrival time. A
 * Link puts requests in its up queue; Core::advance takes them out in time order and hands them to
 * the server, whose answers come back through Core's send() and close() into the down queue, where
 * receive() collects what is due. The public methods, Link and Transport lock Core's mutex; Core's
 * own methods take no lock, since they run, server callbacks included, under a lock already held.
 */
#include "platform/room/LocalRoomNetwork.hpp"

#include <algorithm>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <tuple>
#include <vector>

namespace platform::room {

namespace {

struct CloseMarker {};
using Outgoing = std::variant<RoomRequest, CloseMarker>;

template <typename T>
struct Timed {
    RoomTime at;
    T item;
};

// One connection, shared by the phone's settings, the links map and the client's Link. The two
// flags change separately: after a cut clientReceives is false at once, while serverServes stays
// true until the drop is noticed.
struct LinkState {
    ClientId id = 0;
    LocalRoomNetwork::PhoneId phone = 0;
    bool serverServes = false;  // the server has not closed it and has not been told it is gone
    bool clientReceives = true;  // not closed by the client or cut
    std::deque<Timed<Outgoing>> up;
    std::deque<Timed<LinkEvent>> down;
    // Latest arrival time given out in each direction; later items are never stamped earlier.
    RoomTime lastUp{0};
    RoomTime lastDown{0};
    std::optional<RoomTime> serverLearnsDropAt;
    bool paused = false;
    RoomTime pausedAt{0};
    RoomTime backgroundTimeout{0};
};

// The link is the phone's newest: open() replaces it, while an older one may stay in the links map
// until the server is done with it.
struct PhoneSettings {
    RoomTime up{0};
    RoomTime down{0};
    RoomTime detectionDelay{0};
    std::shared_ptr<LinkState> link;
};

}  // namespace

struct LocalRoomNetwork::Core final : RoomServerOutput {
    mutable std::mutex mutex;
    RoomServer server{*this};
    RoomTime now{0};
    ClientId nextClient = 1;
    bool reachable = true;
    std::vector<PhoneSettings> phones;
    std::map<ClientId, std::shared_ptr<LinkState>> links;  // links the server may still talk to

    void send(ClientId client, RoomEvent event) override
    {
        auto found = links.find(client);
        if (found == links.end()) return;
        LinkState& link = *found->second;
        if (!link.clientReceives) return;
        pushDown(link, std::move(event));
    }

    // Requests still on their way up are discarded, but events already queued down reach the
    // client ahead of the LinkLostEvent. The erase comes last because it may free the state that
    // link refers to.
    void close(ClientId client, DisconnectCause cause) override
    {
        auto found = links.find(client);
        if (found == links.end()) return;
        LinkState& link = *found->second;
        link.serverServes = false;
        link.up.clear();
        if (link.clientReceives) pushDown(link, LinkLostEvent{cause});
        link.clientReceives = false;
        links.erase(found);
    }

    void pushDown(LinkState& link, LinkEvent event)
    {
        // Keeps send order when the latency is lowered: an event sent at 0 with latency 100 is due
        // at 100; one sent at 10 with latency 20 would be due at 30, but is held to 100 as well.
        RoomTime at = std::max(now + phones[link.phone].down, link.lastDown);
        link.lastDown = at;
        link.down.push_back({at, std::move(event)});
    }

    void pushUp(LinkState& link, Outgoing item)
    {
        RoomTime at = std::max(now + phones[link.phone].up, link.lastUp);
        link.lastUp = at;
        link.up.push_back({at, std::move(item)});
    }

    // The phone's side goes at once; the server hears of it after the delay.
    void cut(LinkState& link, DisconnectCause cause)
    {
        if (!link.clientReceives) return;
        link.up.clear();
        // Events already due but not yet collected survive, so the loss notice, stamped now, still
        // sits at the end of a queue sorted by time.
        std::erase_if(link.down, [&](const auto& entry) { return entry.at > now; });
        link.down.push_back({now, LinkLostEvent{cause}});
        link.clientReceives = false;
        if (link.serverServes && !link.serverLearnsDropAt) {
            link.serverLearnsDropAt = now + phones[link.phone].detectionDelay;
        }
    }

    // Ids start at 1 and are not reused. When the server is unreachable the link gets a failure
    // event due at once and stays out of the links map, so the server never hears of it. Otherwise
    // the hello is queued first, and requests sent before it arrives line up behind it.
    std::shared_ptr<LinkState> open(PhoneId phone, const HelloRequest& hello)
    {
        auto link = std::make_shared<LinkState>();
        link->id = nextClient++;
        link->phone = phone;
        phones[phone].link = link;
        if (!reachable) {
            link->down.push_back({now, LinkFailedEvent{DisconnectCause::ConnectError}});
            return link;
        }
        link->serverServes = true;
        links.emplace(link->id, link);
        pushUp(*link, RoomRequest{hello});
        return link;
    }

    // Each round looks again for the smallest (time, kind, id) due by the target, because handling
    // one item can queue others within the same span. With a drop of client 4 and a request of
    // client 1 both due at 50, (50, 2, 4) beats (50, 3, 1), so the drop goes first. The loop ends
    // only if server.advance() clears or moves on a deadline that is due.
    void advance(RoomTime target)
    {
        // Kinds at one time: 0 server timer, 1 background expiry, 2 drop noticed, 3 request.
        for (;;) {
            std::optional<std::tuple<RoomTime, int, ClientId>> next;
            auto consider = [&](RoomTime at, int kind, ClientId id) {
                std::tuple<RoomTime, int, ClientId> candidate{at, kind, id};
                if (at <= target && (!next || candidate < *next)) next = candidate;
            };
            if (auto deadline = server.nextDeadline()) consider(*deadline, 0, 0);
            for (const auto& phone : phones) {
                const auto& link = phone.link;
                // Paused at 1000 with a time-out of 5000, a link survives an advance to 6000 and
                // is cut at 6001 by one that goes further. Once cut, clientReceives is false and
                // the expiry is not found again.
                if (link && link->paused && link->clientReceives && link->pausedAt + link->backgroundTimeout < target) {
                    // Expires just after the time-out: a pause of exactly the time-out is kept.
                    consider(link->pausedAt + link->backgroundTimeout + RoomTime(1), 1, link->id);
                }
            }
            for (const auto& [id, link] : links) {
                if (link->serverLearnsDropAt) consider(*link->serverLearnsDropAt, 2, id);
                if (!link->up.empty()) consider(link->up.front().at, 3, id);
            }
            if (!next) break;
            auto [at, kind, id] = *next;
            // A deadline may lie before the current time; the clock does not go back for it.
            now = std::max(now, at);
            if (kind == 0) {
                server.advance(now);
            } else if (kind == 1) {
                for (auto& phone : phones) {
                    if (phone.link && phone.link->id == id) cut(*phone.link, DisconnectCause::ClientTimeout);
                }
            } else if (kind == 2) {
                // The copied pointer keeps the state alive past the erase. Erasing before
                // clientClosed() means that anything the server still sends this client is
                // ignored.
                auto link = links.at(id);
                links.erase(id);
                link->serverServes = false;
                server.clientClosed(id, now);
            } else {
                auto link = links.at(id);
                // Taken out of the queue before it is handled, as the server may answer by calling
                // close(), which clears that queue.
                Outgoing item = std::move(link->up.front().item);
                link->up.pop_front();
                // The marker travels behind the requests sent before it, so the server handles
                // those first.
                if (std::holds_alternative<CloseMarker>(item)) {
                    links.erase(id);
                    link->serverServes = false;
                    server.clientClosed(id, now);
                } else {
                    server.handle(id, std::get<RoomRequest>(item), now);
                }
            }
        }
        // Reaches the target even when nothing was due there.
        now = std::max(now, target);
        server.advance(now);
    }
};

// The client's end of a connection. Once the network is gone, sends do nothing and receive()
// returns no events. Destroying it closes it, which has no further effect if it was closed or lost
// before.
class LocalRoomNetwork::Link final : public RoomLink {
public:
    Link(std::weak_ptr<Core> core, std::shared_ptr<LinkState> state) : core_(std::move(core)), state_(std::move(state))
    {}
    ~Link() override { close(); }

    void send(RoomRequest request) override
    {
        auto core = core_.lock();
        if (!core) return;
        std::lock_guard lock(core->mutex);
        // A request on a link that either side has ended is dropped silently.
        if (state_->clientReceives && state_->serverServes) core->pushUp(*state_, std::move(request));
    }

    std::vector<LinkEvent> receive() override
    {
        std::vector<LinkEvent> events;
        auto core = core_.lock();
        if (!core) return events;
        std::lock_guard lock(core->mutex);
        // The queue is sorted by time, so the first event not yet due ends the search: with events
        // at 40 and 60 and the clock at 50, only the first is returned.
        while (!state_->down.empty() && state_->down.front().at <= core->now) {
            events.push_back(std::move(state_->down.front().item));
            state_->down.pop_front();
        }
        return events;
    }

    void close() override
    {
        auto core = core_.lock();
        if (!core) return;
        std::lock_guard lock(core->mutex);
        if (!state_->clientReceives) return;
        state_->clientReceives = false;
        // Undelivered events are thrown away, while requests already sent still arrive, followed
        // by the close marker.
        state_->down.clear();
        if (state_->serverServes) core->pushUp(*state_, CloseMarker{});
    }

    void setPaused(bool paused, std::chrono::milliseconds backgroundTimeout) override
    {
        auto core = core_.lock();
        if (!core) return;
        std::lock_guard lock(core->mutex);
        state_->paused = paused;
        // Each call restarts the count from the current clock, a repeated pause included.
        state_->pausedAt = core->now;
        state_->backgroundTimeout = backgroundTimeout;
    }

private:
    std::weak_ptr<Core> core_;
    std::shared_ptr<LinkState> state_;
};

class LocalRoomNetwork::Transport final : public RoomTransport {
public:
    Transport(std::weak_ptr<Core> core, PhoneId phone) : core_(std::move(core)), phone_(phone) {}

    std::unique_ptr<RoomLink> open(const HelloRequest& hello) override
    {
        auto core = core_.lock();
        // With the network gone, the client gets a link with a blank state, which yields no
        // events.
        if (!core) return std::make_unique<Link>(core_, std::make_shared<LinkState>());
        std::lock_guard lock(core->mutex);
        return std::make_unique<Link>(core_, core->open(phone_, hello));
    }

private:
    std::weak_ptr<Core> core_;
    PhoneId phone_;
};

LocalRoomNetwork::LocalRoomNetwork() : core_(std::make_shared<Core>()) {}

LocalRoomNetwork::~LocalRoomNetwork() = default;

LocalRoomNetwork::PhoneId LocalRoomNetwork::addPhone()
{
    std::lock_guard lock(core_->mutex);
    core_->phones.emplace_back();
    // The id is the index in phones, which never shrinks, so it stays valid.
    return core_->phones.size() - 1;
}

std::shared_ptr<RoomTransport> LocalRoomNetwork::transport(PhoneId phone)
{
    // An unknown phone makes at() throw std::out_of_range here; Core::open() later indexes phones
    // without a check.
    std::lock_guard lock(core_->mutex);
    (void)core_->phones.at(phone);
    return std::make_shared<Transport>(core_, phone);
}

RoomTime LocalRoomNetwork::now() const
{
    std::lock_guard lock(core_->mutex);
    return core_->now;
}

void LocalRoomNetwork::advance(RoomTime by)
{
    std::lock_guard lock(core_->mutex);
    core_->advance(core_->now + by);
}

void LocalRoomNetwork::advanceTo(RoomTime time)
{
    std::lock_guard lock(core_->mutex);
    if (time > core_->now) core_->advance(time);
}

std::function<void(RoomTime)> LocalRoomNetwork::clockFollower() const
{
    // The weak pointer keeps the follower from prolonging the network's life.
    return [weak = std::weak_ptr<Core>(core_)](RoomTime time) {
        auto core = weak.lock();
        if (!core) return;
        std::lock_guard lock(core->mutex);
        if (time > core->now) core->advance(time);
    };
}

void LocalRoomNetwork::frame(RoomTime by, std::initializer_list<RoomClient*> clients)
{
    // The mutex is free again before service() runs, as the clients' links lock it themselves and
    // it is not recursive.
    advance(by);
    for (RoomClient* client : clients) {
        if (!client->isPaused()) client->service();
    }
}

RoomServer& LocalRoomNetwork::server()
{
    return core_->server;
}

// Applies to items queued from now on; those in flight keep their arrival times.
void LocalRoomNetwork::setLatency(PhoneId phone, RoomTime up, RoomTime down)
{
    std::lock_guard lock(core_->mutex);
    core_->phones.at(phone).up = up;
    core_->phones.at(phone).down = down;
}

// Read at the moment of a cut, so a drop already scheduled keeps its time.
void LocalRoomNetwork::setDetectionDelay(PhoneId phone, RoomTime delay)
{
    std::lock_guard lock(core_->mutex);
    core_->phones.at(phone).detectionDelay = delay;
}

void LocalRoomNetwork::cut(PhoneId phone, DisconnectCause cause)
{
    std::lock_guard lock(core_->mutex);
    if (auto& link = core_->phones.at(phone).link) core_->cut(*link, cause);
}

void LocalRoomNetwork::kick(PhoneId phone, DisconnectCause cause)
{
    std::lock_guard lock(core_->mutex);
    const auto& link = core_->phones.at(phone).link;
    if (link && link->serverServes) core_->server.kick(link->id, cause, core_->now);
}

// Looked at only when a link is opened; existing links carry on.
void LocalRoomNetwork::setServerReachable(bool reachable)
{
    std::lock_guard lock(core_->mutex);
    core_->reachable = reachable;
}

bool LocalRoomNetwork::linkUp(PhoneId phone) const
{
    std::lock_guard lock(core_->mutex);
    const auto& link = core_->phones.at(phone).link;
    // True from the opening, even before the hello arrives; false as soon as the phone is cut or
    // closes, although the server may not know yet.
    return link && link->serverServes && link->clientReceives;
}

}  // namespace platform::room
