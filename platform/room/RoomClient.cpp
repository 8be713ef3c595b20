/*
 * Runs a room session as a state machine over a link. Public calls check the state, update the
 * local copy where that is allowed, and queue a request through send(); service() later takes the
 * received events and handle() applies them to the room and players before telling the listeners.
 * State is changed before listeners run, because they may call straight back into the client.
 * Replacing or dropping the link bumps a generation number, which stops the delivery of events
 * from the old one. The last joined room is remembered apart from the link so that a rejoin can
 * follow a drop.
 */
#include "platform/room/RoomClient.hpp"

#include "platform/room/RoomLimits.hpp"

#include <algorithm>
#include <iostream>
#include <utility>

namespace platform::room {

// Listeners and endpoints live here so that a Registration can outlive the
// client and a callback can unregister anything, itself included.
struct RoomClient::Registry {
    struct Endpoint {
        std::uint64_t id = 0;
        // Shared so that invoke() can hold the table while one of its methods runs.
        std::shared_ptr<RpcMethods> methods;
    };
    // Listeners and endpoints draw from one counter, so remove() needs no kind. It starts at 1,
    // which leaves 0 for an empty Registration.
    std::uint64_t nextId = 1;
    std::vector<std::pair<std::uint64_t, RoomListener*>> listeners;
    std::map<std::int32_t, Endpoint> endpoints;

    // Matches the id, not the view. If view 7 is registered as id 3 and again as id 4, the table
    // holds only id 4, and releasing the first Registration removes nothing.
    void remove(std::uint64_t id)
    {
        std::erase_if(listeners, [id](const auto& entry) { return entry.first == id; });
        std::erase_if(endpoints, [id](const auto& entry) { return entry.second.id == id; });
    }
};

// The source is left with an empty pointer and id 0, so its destructor removes nothing.
RoomClient::Registration::Registration(Registration&& other) noexcept
    : registry_(std::move(other.registry_)), id_(std::exchange(other.id_, 0))
{}

RoomClient::Registration& RoomClient::Registration::operator=(Registration&& other) noexcept
{
    // Without this check a self-move would unregister the very entry the handle holds.
    if (this != &other) {
        reset();
        registry_ = std::move(other.registry_);
        id_ = std::exchange(other.id_, 0);
    }
    return *this;
}

void RoomClient::Registration::reset()
{
    // The lock fails once the client, which owns the registry, is gone; then there is nothing left
    // to remove.
    if (auto registry = registry_.lock()) registry->remove(id_);
    registry_.reset();
    id_ = 0;
}

// The local player object is made once and reused in each room joined, so pointers from
// localPlayer() stay current. A null transport is accepted here and refused by connect().
RoomClient::RoomClient(std::shared_ptr<RoomTransport> transport)
    : transport_(std::move(transport)),
      local_(std::make_shared<RoomPlayer>()),
      registry_(std::make_shared<Registry>()),
      log_([](const std::string& line) { std::clog << "[room] " << line << '\n'; })
{
    local_->isLocal = true;
}

RoomClient::~RoomClient() = default;

namespace {

// Sets a flag for a scope and puts back what it was on every way out.
class FlagScope {
public:
    FlagScope(bool& flag, bool value) : _flag(flag), _was(std::exchange(flag, value)) {}
    ~FlagScope() { _flag = _was; }
    FlagScope(const FlagScope&) = delete;
    FlagScope& operator=(const FlagScope&) = delete;

private:
    bool& _flag;
    bool _was;
};

}  // namespace

template <typename F>
void RoomClient::notify(F&& call)
{
    // A snapshot, so listeners may (un)subscribe from inside; one removed
    // meanwhile is skipped.
    auto listeners = registry_->listeners;
    for (const auto& [id, listener] : listeners) {
        // Compares ids rather than pointers: a listener that unsubscribes and subscribes again
        // during the round has a new id and waits for the next notification, as does a newly added
        // one.
        bool stillThere = std::any_of(registry_->listeners.begin(), registry_->listeners.end(),
                                      [id = id](const auto& entry) { return entry.first == id; });
        if (stillThere) call(*listener);
    }
}

void RoomClient::log(const std::string& line) const
{
    if (log_) log_(line);
}

bool RoomClient::isConnected() const
{
    return state_ != ClientState::Disconnected && state_ != ClientState::Connecting &&
        state_ != ClientState::Disconnecting;
}

bool RoomClient::isMasterClient() const
{
    // The state check comes first because room_ is null outside a room.
    return inRoom() && room_->masterActor() == local_->actor;
}

std::optional<std::string> RoomClient::lastRoomName() const
{
    if (!lastRoom_) return std::nullopt;
    return lastRoom_->name;
}

// ---- connection ---------------------------------------------------------------

void RoomClient::openLink()
{
    // Also stops service() from delivering the rest of an old batch when a listener reconnects
    // from inside a callback.
    ++linkGeneration_;
    state_ = ClientState::Connecting;
    link_ = transport_->open(HelloRequest{gameVersion_});
    // setPaused() tells the link only about changes, so a link opened during a pause has to be
    // told here.
    if (paused_) link_->setPaused(true, backgroundTimeout_);
}

// Clears what belonged to the session but keeps lastRoom_, which reconnectAndRejoin() needs, and
// the player's name and properties. Callers set state_ themselves, and must send gathered writes
// beforehand if those are to survive.
void RoomClient::dropLink()
{
    ++linkGeneration_;
    link_.reset();
    room_.reset();
    local_->actor = 0;
    local_->isInactive = false;
    rejoinPending_ = false;
    changedWhileJoining_.clear();
    gathered_.clear();
}

// Possible only from Disconnected, so after disconnect() it is refused until service() has
// finished the disconnect. Clearing rejoinPending_ makes this a plain connection even when a last
// room is known.
bool RoomClient::connect(const std::string& gameVersion)
{
    if (state_ != ClientState::Disconnected || transport_ == nullptr) return false;
    gameVersion_ = gameVersion;
    rejoinPending_ = false;
    openLink();
    return true;
}

// The link goes at once, but disconnected() is reported by the next service(), so listeners never
// hear it from inside this call. Calling it again meanwhile does nothing.
void RoomClient::disconnect()
{
    if (state_ == ClientState::Disconnected || state_ == ClientState::Disconnecting) return;
    sendGatheredProperties();  // what was written still reaches the server
    if (link_) link_->close();
    dropLink();
    state_ = ClientState::Disconnecting;
    disconnectPending_ = true;
}

// Only opens the link and marks the intent; the rejoin request goes out when ConnectedEvent
// arrives. It needs a room joined earlier and not left with leaveRoom(), and can be tried again
// after a failed connection because lastRoom_ survives that.
bool RoomClient::reconnectAndRejoin()
{
    if (state_ != ClientState::Disconnected || !lastRoom_ || transport_ == nullptr) return false;
    openLink();
    rejoinPending_ = true;
    return true;
}

bool RoomClient::joinLobby()
{
    if (!canJoin()) return false;
    state_ = ClientState::JoiningLobby;
    send(JoinLobbyRequest{});
    return true;
}

// The way out for each request except the gathered write itself. Flushing first means, for
// example, that a remote call cannot overtake a property written before it.
void RoomClient::send(RoomRequest request)
{
    sendGatheredProperties();
    if (link_) link_->send(std::move(request));
}

void RoomClient::sendGatheredProperties()
{
    if (gathered_.empty()) return;
    PropertyTable gathered = std::move(gathered_);
    // A moved-from table has unspecified contents; clearing it makes the empty() checks reliable.
    gathered_.clear();
    // Set for early flushes too, so the interval restarts whenever another request has taken the
    // gathered writes along.
    lastGatheredSend_ = now();
    // Goes directly to the link, since send() itself begins by calling this function.
    if (link_) link_->send(SetRoomPropertiesRequest{std::move(gathered), std::nullopt});
}

RoomTime RoomClient::now() const
{
    if (clock_) return clock_();
    return std::chrono::duration_cast<RoomTime>(std::chrono::steady_clock::now().time_since_epoch());
}

// The flag is kept even without a link, and openLink() passes it on later.
void RoomClient::setPaused(bool paused)
{
    if (paused_ == paused) return;
    paused_ = paused;
    if (link_) link_->setPaused(paused, backgroundTimeout_);
}

// ---- rooms -------------------------------------------------------------------

bool RoomClient::createRoom(const std::optional<std::string>& name, const RoomOptions& options)
{
    if (!canJoin()) return false;
    // A missing name is allowed, but a name that is given must be non-empty and within the limit.
    if ((name && (name->empty() || !RoomLimits::nameFits(*name))) || !RoomLimits::optionsFit(options)) return false;
    // Remembered so that a failure returns to the lobby if the attempt began there. While Joining,
    // canJoin() is false, so a second attempt is refused.
    stateBeforeJoin_ = state_;
    state_ = ClientState::Joining;
    send(CreateRoomRequest{name, options, local_->name, local_->properties});
    return true;
}

bool RoomClient::joinRandomRoom(const PropertyTable& expected, std::int32_t expectedMaxPlayers)
{
    if (!canJoin() || !RoomLimits::tableFits(expected)) return false;
    stateBeforeJoin_ = state_;
    state_ = ClientState::Joining;
    // The request carries a copy of the local properties; later changes are collected in
    // changedWhileJoining_ instead.
    send(JoinRandomRequest{expected, expectedMaxPlayers, local_->name, local_->properties});
    return true;
}

// Leaves the room locally at once, so late events of that room are ignored; leftRoom() follows
// when the server answers. Forgetting lastRoom_ rules out a rejoin after a deliberate leave.
// Gathered property writes still go out, ahead of the leave request.
bool RoomClient::leaveRoom()
{
    if (!inRoom()) return false;
    state_ = ClientState::Leaving;
    lastRoom_.reset();
    room_.reset();
    local_->actor = 0;
    send(LeaveRequest{});
    return true;
}

// Only the fields that are set change. The local copy is updated at once and no listener is
// notified, neither here nor when a RoomAttributesEvent arrives.
bool RoomClient::setRoomAttributes(const RoomAttributes& attributes)
{
    if (!inRoom()) return false;
    if (attributes.isOpen) room_->isOpen_ = *attributes.isOpen;
    if (attributes.isVisible) room_->isVisible_ = *attributes.isVisible;
    if (attributes.playerTtl) room_->playerTtl_ = *attributes.playerTtl;
    if (attributes.emptyRoomTtl) room_->emptyRoomTtl_ = *attributes.emptyRoomTtl;
    send(SetRoomAttributesRequest{attributes});
    return true;
}

bool RoomClient::setRoomProperties(const PropertyTable& properties, const std::optional<PropertyTable>& expected)
{
    if (!inRoom() || !RoomLimits::tableFits(properties) || (expected && !RoomLimits::tableFits(*expected)))
        return false;
    PropertyTable change = properties;  // may be the local copy itself
    // A conditional write leaves the local copy alone; it changes when a RoomPropertiesEvent comes
    // back, and a refusal is reported through setPropertiesFailed().
    if (expected) {
        send(SetRoomPropertiesRequest{std::move(change), expected});
        return true;
    }
    return writeRoomProperties(std::move(change), false);
}

bool RoomClient::setRoomPropertiesAtSendRate(const PropertyTable& properties)
{
    if (!inRoom() || !RoomLimits::tableFits(properties)) return false;
    return writeRoomProperties(properties, true);
}

bool RoomClient::writeRoomProperties(PropertyTable change, bool atSendRate)
{
    // Merging into a copy lets an oversized result be refused with the room, the gathered writes
    // and the listeners untouched. The limit applies to the merged table, not to the change alone.
    PropertyTable merged = room_->properties_;
    mergeProperties(merged, change);
    if (merged.size() > RoomLimits::kMaxStoredEntries) return false;
    room_->properties_ = std::move(merged);
    if (atSendRate) {
        // Later values win: gathered {a:1, b:5} and a change {a:2} become {a:2, b:5}, sent as one
        // request.
        PropertyTable gathered = gathered_;
        for (const auto& [key, value] : change) gathered.insert_or_assign(key, value);
        // When both together exceed one request, the older batch goes out now and the change
        // starts a new one. The change alone fits, because the callers have checked it.
        if (!RoomLimits::tableFits(gathered)) {
            sendGatheredProperties();
            gathered = change;
        }
        gathered_ = std::move(gathered);
    } else {
        send(SetRoomPropertiesRequest{change, std::nullopt});
    }
    // The write may come from a callback inside service(), where the flag is true. It reads false
    // for this nested notification and returns to its earlier value afterwards.
    const FlagScope local(dispatching_, false);
    notify([&](RoomListener& listener) { listener.roomPropertiesChanged(change); });
    return true;
}

// ---- local player ------------------------------------------------------------

void RoomClient::setPlayerName(const std::string& name)
{
    // Only stored: no request goes out here, and the next createRoom() or joinRandomRoom() carries
    // the name.
    local_->name = name;
}

bool RoomClient::setLocalPlayerProperties(const PropertyTable& properties, const std::optional<PropertyTable>& expected)
{
    if (!RoomLimits::tableFits(properties) || (expected && !RoomLimits::tableFits(*expected))) return false;
    PropertyTable change = properties;
    if (expected) {
        // A conditional write needs a room, while a plain one is accepted in any state.
        if (!inRoom()) return false;
        send(SetPlayerPropertiesRequest{std::move(change), expected});
        return true;
    }
    PropertyTable merged = local_->properties;
    mergeProperties(merged, change);
    if (merged.size() > RoomLimits::kMaxStoredEntries) return false;
    local_->properties = std::move(merged);
    if (inRoom()) {
        send(SetPlayerPropertiesRequest{change, std::nullopt});
    } else if (state_ == ClientState::Joining) {
        // The join request has already left with the older values, and the snapshot will overwrite
        // the local ones, so onJoined() must apply and send these again. Before a create or random
        // join this is unnecessary, since that request reads local_->properties.
        for (const auto& [key, value] : change) changedWhileJoining_.insert_or_assign(key, value);
    }
    RoomPlayerPtr player = local_;
    const FlagScope local(dispatching_, false);
    notify([&](RoomListener& listener) { listener.playerPropertiesChanged(player, change); });
    return true;
}

// ---- remote calls --------------------------------------------------------------

RoomClient::Registration RoomClient::registerEndpoint(std::int32_t viewId, RpcMethods methods)
{
    std::uint64_t id = registry_->nextId++;
    // Assigning over an existing view drops the former entry along with its id, so the earlier
    // Registration loses its effect.
    registry_->endpoints[viewId] = Registry::Endpoint{id, std::make_shared<RpcMethods>(std::move(methods))};
    return Registration(registry_, id);
}

bool RoomClient::rpc(std::int32_t viewId, const std::string& method, const RpcArguments& arguments, RpcTarget target)
{
    if (!inRoom() || !RoomLimits::nameFits(method) || !RoomLimits::argumentsFit(arguments)) return false;
    send(RpcRequest{viewId, method, arguments, target});
    // A buffered call runs here immediately, after it was handed to the link and with this
    // client's own actor as sender. For other targets this method only sends.
    if (target == RpcTarget::AllBuffered) invoke(local_->actor, viewId, method, arguments);
    return true;
}

// Shared by received calls and the local run of a buffered one. An unknown view or method is
// logged and dropped rather than treated as an error.
void RoomClient::invoke(std::int32_t sender, std::int32_t viewId, const std::string& method,
                        const RpcArguments& arguments)
{
    auto endpoint = registry_->endpoints.find(viewId);
    if (endpoint == registry_->endpoints.end()) {
        log("remote call " + method + " dropped: no endpoint for view " + std::to_string(viewId));
        return;
    }
    auto methods = endpoint->second.methods;  // keeps it alive if the call unregisters it
    auto found = methods->find(method);
    if (found == methods->end()) {
        log("remote call " + method + " dropped: unknown on view " + std::to_string(viewId));
        return;
    }
    // RpcCall refers to the arguments without copying them, so a method must copy whatever it
    // wants to keep after returning.
    found->second(RpcCall{sender, arguments});
}

RoomClient::Registration RoomClient::subscribe(RoomListener& listener)
{
    std::uint64_t id = registry_->nextId++;
    // Stores a bare pointer: the listener must stay alive until its Registration is reset or
    // destroyed.
    registry_->listeners.emplace_back(id, &listener);
    return Registration(registry_, id);
}

// ---- dispatch ------------------------------------------------------------------

void RoomClient::service()
{
    // Finishes an earlier disconnect(). The state is Disconnected before listeners run, so one may
    // call connect() from disconnected(); events of that new link wait for the next service().
    // dispatching() is not raised on this path.
    if (disconnectPending_) {
        disconnectPending_ = false;
        state_ = ClientState::Disconnected;
        notify([](RoomListener& listener) { listener.disconnected(); });
        return;
    }
    if (!link_) return;
    // With an interval of 100 ms and the last send at 1000 ms, a write made at 1030 ms waits for
    // the first service() at or after 1100 ms, unless another request takes it along sooner.
    if (!gathered_.empty() && now() - lastGatheredSend_ >= sendInterval_) sendGatheredProperties();
    std::vector<LinkEvent> events = link_->receive();
    std::uint64_t generation = linkGeneration_;
    const FlagScope dispatching(dispatching_, true);
    for (auto& event : events) {
        if (linkGeneration_ != generation) break;  // a callback disconnected
        handle(event);
    }
}

void RoomClient::handle(LinkEvent& event)
{
    // A link that never came up gives only connectFailed(), whereas a lost one gives
    // connectionLost() and then disconnected(). The state is already Disconnected in both, so a
    // listener can reconnect right there.
    if (auto* failed = std::get_if<LinkFailedEvent>(&event)) {
        DisconnectCause cause = failed->cause;
        dropLink();
        state_ = ClientState::Disconnected;
        notify([&](RoomListener& listener) { listener.connectFailed(cause); });
        return;
    }
    if (auto* lost = std::get_if<LinkLostEvent>(&event)) {
        DisconnectCause cause = lost->cause;
        dropLink();
        state_ = ClientState::Disconnected;
        notify([&](RoomListener& listener) { listener.connectionLost(cause); });
        notify([](RoomListener& listener) { listener.disconnected(); });
        return;
    }
    handle(std::get<RoomEvent>(event));
}

void RoomClient::afterReturnToService()
{
    // The state is checked again because a listener of the preceding notification may already have
    // started a join or disconnected.
    if (autoJoinLobby_ && state_ == ClientState::Connected) joinLobby();
}

void RoomClient::handle(RoomEvent& event)
{
    std::visit(
        [&](auto& message) {
            using T = std::decay_t<decltype(message)>;
            if constexpr (std::is_same_v<T, ConnectedEvent>) {
                if (state_ != ClientState::Connecting) return;
                state_ = ClientState::Connected;
                // The rejoin is sent before listeners hear of the connection. They find the state
                // at Joining, so their own joins and the automatic lobby join are refused.
                // lastRoom_ is set here, as reconnectAndRejoin() required it.
                if (rejoinPending_) {
                    state_ = ClientState::Joining;
                    send(RejoinRequest{lastRoom_->name, lastRoom_->actor, lastRoom_->token});
                }
                notify([](RoomListener& listener) { listener.connectedToService(); });
                afterReturnToService();
            } else if constexpr (std::is_same_v<T, LobbyJoinedEvent>) {
                if (state_ != ClientState::JoiningLobby) return;
                state_ = ClientState::InLobby;
                notify([](RoomListener& listener) { listener.lobbyJoined(); });
            } else if constexpr (std::is_same_v<T, RoomJoinedEvent>) {
                onJoined(message);
            } else if constexpr (std::is_same_v<T, OperationFailedEvent>) {
                onFailed(message);
            } else if constexpr (std::is_same_v<T, LeftRoomEvent>) {
                if (state_ != ClientState::Leaving) return;
                state_ = ClientState::Connected;
                notify([](RoomListener& listener) { listener.leftRoom(); });
                afterReturnToService();
            } else if constexpr (std::is_same_v<T, RpcEvent>) {
                if (!inRoom()) {
                    log("remote call " + message.method + " dropped: not in a room");
                    return;
                }
                invoke(message.senderActor, message.viewId, message.method, message.arguments);
            } else if constexpr (std::is_same_v<T, ClosingEvent> || std::is_same_v<T, PongEvent>) {
                // Link-level; the link turns a closing into a loss.
            } else {
                // The branches below finish with the room before they notify, because a listener
                // may call leaveRoom() or disconnect(), which resets room_.
                if (!inRoom()) return;  // a stale event of a room this client has left
                if constexpr (std::is_same_v<T, PlayerEnteredEvent>) {
                    // A player already listed keeps the same object, so pointers held by listeners
                    // see the new name, properties and activity.
                    auto player = room_->find(message.player.actor);
                    if (!player) {
                        player = std::make_shared<RoomPlayer>();
                        player->actor = message.player.actor;
                        auto& players = room_->players_;
                        // Inserts before the first higher actor, which keeps an ascending list
                        // ascending: 3 entering 1, 2, 5 gives 1, 2, 3, 5.
                        auto at = std::find_if(players.begin(), players.end(),
                                               [&](const auto& other) { return other->actor > player->actor; });
                        players.insert(at, player);
                    }
                    player->name = message.player.name;
                    player->properties = message.player.properties;
                    player->isInactive = false;
                    RoomPlayerPtr entered = player;
                    notify([&](RoomListener& listener) { listener.playerEntered(entered); });
                } else if constexpr (std::is_same_v<T, PlayerLeftEvent>) {
                    auto player = room_->find(message.actor);
                    // The local player is not removed by this event; its own departure runs
                    // through leaveRoom() or dropLink().
                    if (!player || player->isLocal) return;
                    std::erase(room_->players_, player);
                    RoomPlayerPtr left = player;
                    notify([&](RoomListener& listener) { listener.playerLeft(left); });
                } else if constexpr (std::is_same_v<T, PlayerActivityEvent>) {
                    auto player = room_->find(message.actor);
                    if (!player) return;
                    player->isInactive = message.inactive;
                    RoomPlayerPtr changed = player;
                    notify([&](RoomListener& listener) { listener.playerActivityChanged(changed); });
                } else if constexpr (std::is_same_v<T, MasterChangedEvent>) {
                    // Recorded even if that player is not listed; isMasterClient() then follows
                    // the new number, but no notification is made.
                    room_->masterActor_ = message.actor;
                    RoomPlayerPtr master = room_->find(message.actor);
                    if (master) notify([&](RoomListener& listener) { listener.masterChanged(master); });
                } else if constexpr (std::is_same_v<T, RoomPropertiesEvent>) {
                    mergeProperties(room_->properties_, message.properties);
                    notify([&](RoomListener& listener) { listener.roomPropertiesChanged(message.properties); });
                } else if constexpr (std::is_same_v<T, PlayerPropertiesEvent>) {
                    auto player = room_->find(message.actor);
                    if (!player) return;
                    mergeProperties(player->properties, message.properties);
                    RoomPlayerPtr changed = player;
                    notify(
                        [&](RoomListener& listener) { listener.playerPropertiesChanged(changed, message.properties); });
                } else {
                    static_assert(std::is_same_v<T, RoomAttributesEvent>);
                    const RoomAttributes& attributes = message.attributes;
                    if (attributes.isOpen) room_->isOpen_ = *attributes.isOpen;
                    if (attributes.isVisible) room_->isVisible_ = *attributes.isVisible;
                    if (attributes.playerTtl) room_->playerTtl_ = *attributes.playerTtl;
                    if (attributes.emptyRoomTtl) room_->emptyRoomTtl_ = *attributes.emptyRoomTtl;
                }
            }
        },
        event);
}

// Completes a create, a random join or a rejoin alike. The room is built aside and put in place
// together with lastRoom_ and the state before any listener runs.
void RoomClient::onJoined(RoomJoinedEvent& joined)
{
    if (state_ != ClientState::Joining) return;
    auto room = std::make_shared<LocalRoom>();
    RoomSnapshot& snapshot = joined.room;
    // Copied rather than moved, because the name is needed again for lastRoom_ below.
    room->name_ = snapshot.name;
    room->maxPlayers_ = snapshot.maxPlayers;
    room->isOpen_ = snapshot.isOpen;
    room->isVisible_ = snapshot.isVisible;
    room->playerTtl_ = snapshot.playerTtl;
    room->emptyRoomTtl_ = snapshot.emptyRoomTtl;
    room->lobbyVisibleKeys_ = std::move(snapshot.lobbyVisibleKeys);
    room->masterActor_ = snapshot.masterActor;
    room->properties_ = std::move(snapshot.properties);
    for (auto& member : snapshot.players) {
        std::shared_ptr<RoomPlayer> player;
        if (member.actor == joined.localActor) {
            // Reuses the client's own player object, so its name and properties are overwritten by
            // the snapshot's.
            player = local_;
        } else {
            player = std::make_shared<RoomPlayer>();
        }
        player->actor = member.actor;
        player->name = std::move(member.name);
        player->properties = std::move(member.properties);
        player->isInactive = member.inactive;
        room->players_.push_back(std::move(player));
    }
    room_ = std::move(room);
    lastRoom_ = LastRoom{snapshot.name, joined.localActor, std::move(joined.rejoinToken)};
    rejoinPending_ = false;
    state_ = ClientState::InRoom;

    // If the join carried hat 1, the player then chose hat 2 and the snapshot says 1, this
    // restores 2 and sends it. Listeners are not notified again, as setLocalPlayerProperties() did
    // so when the change was made.
    if (!changedWhileJoining_.empty()) {
        PropertyTable change = std::move(changedWhileJoining_);
        changedWhileJoining_.clear();
        mergeProperties(local_->properties, change);
        send(SetPlayerPropertiesRequest{std::move(change), std::nullopt});
    }
    if (joined.created) notify([](RoomListener& listener) { listener.roomCreated(); });
    notify([](RoomListener& listener) { listener.roomJoined(); });
}

void RoomClient::onFailed(const OperationFailedEvent& failed)
{
    using Op = OperationFailedEvent::Operation;
    switch (failed.operation) {
    case Op::CreateRoom:
    case Op::JoinRandom:
        // Joining covers rejoins as well, so rejoinPending_ tells which kind of answer is awaited;
        // one that does not match is ignored.
        if (state_ != ClientState::Joining || rejoinPending_) return;
        // Restored before the notification, so that a listener can answer a failed random join
        // with createRoom() at once.
        state_ = stateBeforeJoin_;
        changedWhileJoining_.clear();
        if (failed.operation == Op::CreateRoom) {
            notify([&](RoomListener& listener) { listener.createRoomFailed(failed.code, failed.message); });
        } else {
            notify([&](RoomListener& listener) { listener.randomJoinFailed(failed.code, failed.message); });
        }
        return;
    case Op::Rejoin:
        if (state_ != ClientState::Joining || !rejoinPending_) return;
        rejoinPending_ = false;
        // The remembered room is given up: reconnectAndRejoin() is refused until another join
        // succeeds.
        lastRoom_.reset();
        state_ = ClientState::Connected;
        notify([&](RoomListener& listener) { listener.rejoinFailed(failed.code, failed.message); });
        afterReturnToService();
        return;
    case Op::SetRoomProperties:
    case Op::SetPlayerProperties:
        // Only reports the refusal and changes no local data. A write with expected values was
        // never merged locally, so it leaves nothing to undo.
        if (!inRoom()) return;
        PropertyScope scope = failed.operation == Op::SetRoomProperties ? PropertyScope::Room : PropertyScope::Player;
        notify([&](RoomListener& listener) { listener.setPropertiesFailed(scope, failed.properties, failed.code); });
        return;
    }
}

}  // namespace platform::room
