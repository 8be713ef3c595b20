/*
 * Keeps rooms and sessions in memory and turns client requests into changes of that state and
 * events sent through the output. handle() and clientClosed() first run the timers that are due,
 * then act. A session points to its room by key and actor number, while the room's player points
 * back by client id; joining, leaving, rejoining and losing a link must keep both sides in step.
 * Rooms carry a running byte estimate, and when the budget is short, the rooms and players
 * inactive longest are ended first.
 */
#include "platform/room/RoomServer.hpp"

#include "platform/room/RoomLimits.hpp"

#include <sodium.h>

#include <algorithm>
#include <random>
#include <tuple>

namespace platform::room {

namespace {

// A negative time-to-live becomes 0 and a too long one kMaxTtlMs, so deadlines built from it stay
// within a known span.
std::int32_t clampTtl(std::int32_t ms)
{
    return std::clamp(ms, 0, RoomServer::kMaxTtlMs);
}

RoomTime millis(std::int32_t ms)
{
    return std::chrono::milliseconds(ms);
}

// A starting table goes through the same merge as later writes, so both are stored by the same
// rules.
PropertyTable withoutDeletions(const PropertyTable& table)
{
    PropertyTable result;
    mergeProperties(result, table);
    return result;
}

// Rebuilds the part of the properties that random joins are matched against. It must run after
// each change of the properties and before recount(), which counts the copy too. A listed key
// without a property is left out, so a search asking for it does not match.
void refreshLobbyCopy(ServerRoomInfo& room)
{
    room.lobbyProperties.clear();
    for (const auto& key : room.lobbyVisibleKeys) {
        if (auto found = room.properties.find(key); found != room.properties.end()) {
            room.lobbyProperties.emplace(key, found->second);
        }
    }
}

// Estimated bytes of stored state: the text held plus a fixed cost per node.
constexpr std::size_t kEntryBytes = 96;
constexpr std::size_t kPlayerBytes = 256;
constexpr std::size_t kRoomBytes = 1024;

// Only strings add a length of their own. A table with hp = 7 and map = "desert" counts 96 + 2 and
// 96 + 3 + 6, so 203 bytes.
std::size_t bytesOf(const PropertyTable& table)
{
    std::size_t bytes = 0;
    for (const auto& [key, value] : table) {
        const auto* text = std::get_if<std::string>(&value);
        bytes += kEntryBytes + key.size() + (text != nullptr ? text->size() : 0);
    }
    return bytes;
}

// rpc() adds this figure when it caches a call and recount() sums it again later, so both must use
// the same formula.
std::size_t bytesOf(const RpcEvent& call)
{
    std::size_t bytes = kEntryBytes + call.method.size();
    for (const auto& argument : call.arguments) {
        const auto* text = std::get_if<std::string>(&argument);
        bytes += sizeof(RpcArgument) + (text != nullptr ? text->size() : 0);
    }
    return bytes;
}

}  // namespace

RoomServer::RoomServer(RoomServerOutput& output) : output_(output)
{
    // Drawn once: the system's entropy costs tens of microseconds a draw.
    std::random_device entropy;
    for (auto& byte : tokenKey_) byte = static_cast<unsigned char>(entropy());
}

// Timers run before the session is looked up, so a room whose time is up is gone before the
// request can reach it. An unknown client may only greet: a HelloRequest makes its session, and
// anything else closes the link.
void RoomServer::handle(ClientId client, const RoomRequest& request, RoomTime now)
{
    advance(now);
    auto found = sessions_.find(client);
    if (found == sessions_.end()) {
        const auto* helloRequest = std::get_if<HelloRequest>(&request);
        if (helloRequest == nullptr) {
            output_.close(client, DisconnectCause::ServerLogic);
            return;
        }
        // A maximum of 0 means no cap. Sessions are counted before the new one is added, so a cap
        // of 2 refuses the third client.
        if (maxUsers_ != 0 && sessions_.size() >= maxUsers_) {
            output_.close(client, DisconnectCause::MaxConcurrentUsers);
            return;
        }
        Session& session = sessions_[client];
        session.source = output_.sourceOf(client);
        // Clients without a source would otherwise share one room quota; the client id gives each
        // its own.
        if (session.source.empty()) session.source = "#" + std::to_string(client);
        hello(client, session, *helloRequest);
        return;
    }
    Session& session = found->second;
    std::visit(
        [&](const auto& message) {
            using T = std::decay_t<decltype(message)>;
            if constexpr (std::is_same_v<T, HelloRequest>) {
                // A second greeting ends the link. kick() erases the entry that `session` refers
                // to, so nothing may use it afterwards.
                kick(client, DisconnectCause::ServerLogic, now);
            } else if constexpr (std::is_same_v<T, JoinLobbyRequest>) {
                output_.send(client, LobbyJoinedEvent{});
            } else if constexpr (std::is_same_v<T, CreateRoomRequest>) {
                createRoom(client, session, message, now);
            } else if constexpr (std::is_same_v<T, JoinRandomRequest>) {
                joinRandom(client, session, message, now);
            } else if constexpr (std::is_same_v<T, RejoinRequest>) {
                rejoin(client, session, message);
            } else if constexpr (std::is_same_v<T, LeaveRequest>) {
                leave(client, session, now);
            } else if constexpr (std::is_same_v<T, SetRoomPropertiesRequest>) {
                setRoomProperties(client, session, message, now);
            } else if constexpr (std::is_same_v<T, SetPlayerPropertiesRequest>) {
                setPlayerProperties(client, session, message, now);
            } else if constexpr (std::is_same_v<T, SetRoomAttributesRequest>) {
                setRoomAttributes(client, session, message);
            } else if constexpr (std::is_same_v<T, RpcRequest>) {
                rpc(client, session, message, now);
            } else {
                // A ping needs nothing beyond the advance() above. The assertion turns a new
                // request type without a branch into a compile error.
                static_assert(std::is_same_v<T, PingRequest>);
            }
        },
        request);
}

void RoomServer::hello(ClientId client, Session& session, const HelloRequest& request)
{
    session.gameVersion = request.gameVersion;
    output_.send(client, ConnectedEvent{});
}

// All refusals come before the room is stored, so a failed request leaves no half-made room or
// quota entry, though it may already have ended inactive state to free space.
void RoomServer::createRoom(ClientId client, Session& session, const CreateRoomRequest& request, RoomTime now)
{
    using Op = OperationFailedEvent::Operation;
    if (session.room) return failed(client, Op::CreateRoom, RoomErrorCode::InvalidRequest);
    if ((request.roomName && (request.roomName->empty() || !RoomLimits::nameFits(*request.roomName))) ||
        !RoomLimits::optionsFit(request.options) || !RoomLimits::nameFits(request.playerName) ||
        !RoomLimits::tableFits(request.playerProperties)) {
        return failed(client, Op::CreateRoom, RoomErrorCode::LimitExceeded);
    }
    // Counts living rooms by the source that made them, not by who is inside; a creator who leaves
    // still has the room on its count until eraseRoom().
    const auto created = roomsCreated_.find(session.source);
    if (created != roomsCreated_.end() && created->second >= maxRoomsPerSource_) {
        return failed(client, Op::CreateRoom, RoomErrorCode::LimitExceeded);
    }
    // At the limit in all, the room empty longest makes room: an empty room gives way to one
    // that is being played or matched.
    if (rooms_.size() >= maxRooms_) {
        // Only empty rooms are asked for, since dropping a single inactive player would not lower
        // the number of rooms.
        const std::optional<Inactive> empty = longestInactive(true);
        if (!empty) return failed(client, Op::CreateRoom, RoomErrorCode::LimitExceeded);
        drop(*empty, now);
    }
    // The version is part of the key, so the same name can exist once under each version.
    RoomKey key{session.gameVersion, request.roomName ? *request.roomName : uniqueRoomName(session.gameVersion)};
    if (rooms_.count(key) != 0) return failed(client, Op::CreateRoom, RoomErrorCode::RoomNameTaken);

    Room room;
    ServerRoomInfo& info = room.info;
    info.gameVersion = key.first;
    info.name = key.second;
    // A request for 100 players is stored as 64 and -1 as 0; with 0, joinRandom() still stops at
    // 64.
    info.maxPlayers = std::clamp(request.options.maxPlayers, 0, static_cast<std::int32_t>(RoomLimits::kMaxRoomPlayers));
    info.isOpen = request.options.isOpen;
    info.isVisible = request.options.isVisible;
    info.playerTtl = clampTtl(request.options.playerTtl);
    info.emptyRoomTtl = clampTtl(request.options.emptyRoomTtl);
    info.lobbyVisibleKeys = request.options.lobbyVisibleKeys;
    info.properties = withoutDeletions(request.options.initialProperties);
    refreshLobbyCopy(info);
    room.createdOrder = ++roomOrder_;
    room.creatorSource = session.source;
    room.createdAt = now;
    // Checked while the room is still a local value, so a refusal needs no undoing. recount()
    // below replaces this figure with the full count.
    const std::size_t bytes = kRoomBytes + key.first.size() + key.second.size() + bytesOf(info.properties) +
        bytesOf(request.playerProperties) + kPlayerBytes + request.playerName.size();
    if (!makeRoomFor(bytes, now)) return failed(client, Op::CreateRoom, RoomErrorCode::LimitExceeded);
    // Raised only after the last refusal; eraseRoom() makes the matching decrement.
    ++roomsCreated_[session.source];
    Room& stored = rooms_.emplace(key, std::move(room)).first->second;

    // The player goes in before the count and the snapshot, as both must include it.
    std::int32_t actor = addPlayer(client, session, stored, key, request.playerName, request.playerProperties);
    recount(stored);
    sendJoined(client, stored, *findPlayer(stored, actor), true, false);
}

// Picks the room created first among those that match, so older rooms fill before newer ones. An
// empty room still waiting for its end can match too; addPlayer() then cancels that end.
void RoomServer::joinRandom(ClientId client, Session& session, const JoinRandomRequest& request, RoomTime now)
{
    using Op = OperationFailedEvent::Operation;
    if (session.room) return failed(client, Op::JoinRandom, RoomErrorCode::InvalidRequest);
    if (!RoomLimits::tableFits(request.expected) || !RoomLimits::nameFits(request.playerName) ||
        !RoomLimits::tableFits(request.playerProperties)) {
        return failed(client, Op::JoinRandom, RoomErrorCode::LimitExceeded);
    }
    // Before the search: making room may end an empty room that would have matched.
    if (!makeRoomFor(kPlayerBytes + request.playerName.size() + bytesOf(request.playerProperties), now)) {
        return failed(client, Op::JoinRandom, RoomErrorCode::LimitExceeded);
    }
    std::pair<const RoomKey, Room>* best = nullptr;
    for (auto& entry : rooms_) {
        const Room& room = entry.second;
        const ServerRoomInfo& info = room.info;
        if (info.gameVersion != session.gameVersion || !info.isOpen || !info.isVisible) continue;
        std::size_t limit =
            info.maxPlayers > 0 ? static_cast<std::size_t>(info.maxPlayers) : RoomLimits::kMaxRoomPlayers;
        // Inactive players still hold their seats: with a limit of 4, three active players and one
        // inactive make the room full.
        if (room.players.size() >= limit) continue;
        if (request.expectedMaxPlayers != 0 && request.expectedMaxPlayers != info.maxPlayers) continue;
        bool matches = std::all_of(request.expected.begin(), request.expected.end(), [&](const auto& wanted) {
            auto listed = info.lobbyProperties.find(wanted.first);
            return listed != info.lobbyProperties.end() && listed->second == wanted.second;
        });
        if (!matches) continue;
        if (best == nullptr || room.createdOrder < best->second.createdOrder) best = &entry;
    }
    if (best == nullptr) return failed(client, Op::JoinRandom, RoomErrorCode::NoMatchingRoom);

    Room& room = best->second;
    // From now on checkEmpty() gives the room its full empty-room time, even if everyone leaves
    // quickly.
    room.othersJoined = true;
    std::int32_t actor = addPlayer(client, session, room, best->first, request.playerName, request.playerProperties);
    recount(room);
    const Player& player = *findPlayer(room, actor);
    sendJoined(client, room, player, false, false);
    sendToActive(room, PlayerEnteredEvent{{actor, player.info.name, player.info.properties, false}}, actor);
}

// Takes a kept seat back under the old actor number. The token must equal the one given on
// joining, so a room name and an actor number alone are not enough. The room is looked up under
// the session's own version.
void RoomServer::rejoin(ClientId client, Session& session, const RejoinRequest& request)
{
    using Op = OperationFailedEvent::Operation;
    if (session.room) return failed(client, Op::Rejoin, RoomErrorCode::InvalidRequest);
    RoomKey key{session.gameVersion, request.roomName};
    Room* room = findRoom(key);
    if (room == nullptr) return failed(client, Op::Rejoin, RoomErrorCode::RoomNotFound);
    Player* player = findPlayer(*room, request.actor);
    if (player == nullptr || request.rejoinToken.empty() || player->rejoinToken != request.rejoinToken) {
        return failed(client, Op::Rejoin, RoomErrorCode::RejoinRefused);
    }
    if (player->client) {
        // The old link has not been noticed as gone yet: the new one takes the
        // place over and the old one is ended.
        ClientId old = *player->client;
        // Erased before the close, so a later clientClosed() for the old client finds no session
        // and cannot mark the returned player inactive.
        sessions_.erase(old);
        output_.close(old, DisconnectCause::ServerLogic);
    }
    player->client = client;
    player->info.inactive = false;
    // Clearing this deadline, and the room's below, is what cancels their timers: the entries stay
    // queued, but isLive() no longer matches them.
    player->info.removeAt.reset();
    session.room = key;
    session.actor = player->info.actor;
    room->info.endAt.reset();
    // No master means nobody was active, so the returning player takes the role. A former master
    // does not get it back while another holds it.
    if (room->info.masterActor == 0) room->info.masterActor = player->info.actor;

    sendJoined(client, *room, *player, false, true);
    sendToActive(*room, PlayerEnteredEvent{{player->info.actor, player->info.name, player->info.properties, false}},
                 player->info.actor);
}

// A deliberate leave frees the seat at once, whatever playerTtl says. The answer is sent even when
// the client was in no room.
void RoomServer::leave(ClientId client, Session& session, RoomTime now)
{
    if (session.room) {
        RoomKey key = *session.room;
        session.room.reset();
        if (Room* room = findRoom(key)) removePlayer(*room, session.actor);
        session.actor = 0;
        checkEmpty(key, now);
    }
    output_.send(client, LeftRoomEvent{});
}

// The new table is built aside and checked before it replaces the stored one, so a refused write
// leaves the properties as they were. Others receive the entries as requested, not the merged
// table. The sender hears back only on a refusal or when it gave an expected table.
void RoomServer::setRoomProperties(ClientId client, Session& session, const SetRoomPropertiesRequest& request,
                                   RoomTime now)
{
    using Op = OperationFailedEvent::Operation;
    Room* room = sessionRoom(session);
    if (room == nullptr) return;
    ServerRoomInfo& info = room->info;
    if (!RoomLimits::tableFits(request.properties) || (request.expected && !RoomLimits::tableFits(*request.expected))) {
        return failed(client, Op::SetRoomProperties, RoomErrorCode::LimitExceeded, request.properties);
    }
    if (request.expected && !propertiesMatch(info.properties, *request.expected)) {
        return failed(client, Op::SetRoomProperties, RoomErrorCode::PropertiesMismatch, request.properties);
    }
    PropertyTable merged = info.properties;
    mergeProperties(merged, request.properties);
    const std::size_t before = bytesOf(info.properties), after = bytesOf(merged);
    // Doubled because a property may be stored a second time in the lobby copy: growth of 100
    // bytes asks for 200. A write that does not grow the table drops nobody.
    if (merged.size() > RoomLimits::kMaxStoredEntries || (after > before && !makeRoomFor(2 * (after - before), now))) {
        return failed(client, Op::SetRoomProperties, RoomErrorCode::LimitExceeded, request.properties);
    }
    // `info` still holds after makeRoomFor(): the sender is active, so its room has no end time
    // and cannot be chosen for dropping.
    info.properties = std::move(merged);
    refreshLobbyCopy(info);
    recount(*room);
    sendToActive(*room, RoomPropertiesEvent{request.properties, false}, session.actor);
    if (request.expected) output_.send(client, RoomPropertiesEvent{request.properties, true});
}

// The same steps as for room properties, on the sender's own table. Player properties have no
// lobby copy, so growth counts once.
void RoomServer::setPlayerProperties(ClientId client, Session& session, const SetPlayerPropertiesRequest& request,
                                     RoomTime now)
{
    using Op = OperationFailedEvent::Operation;
    Room* room = sessionRoom(session);
    if (room == nullptr) return;
    Player* player = findPlayer(*room, session.actor);
    if (player == nullptr) return;
    if (!RoomLimits::tableFits(request.properties) || (request.expected && !RoomLimits::tableFits(*request.expected))) {
        return failed(client, Op::SetPlayerProperties, RoomErrorCode::LimitExceeded, request.properties);
    }
    if (request.expected && !propertiesMatch(player->info.properties, *request.expected)) {
        return failed(client, Op::SetPlayerProperties, RoomErrorCode::PropertiesMismatch, request.properties);
    }
    PropertyTable merged = player->info.properties;
    mergeProperties(merged, request.properties);
    const std::size_t before = bytesOf(player->info.properties), after = bytesOf(merged);
    if (merged.size() > RoomLimits::kMaxStoredEntries || (after > before && !makeRoomFor(after - before, now))) {
        return failed(client, Op::SetPlayerProperties, RoomErrorCode::LimitExceeded, request.properties);
    }
    player = findPlayer(*room, session.actor);  // making room may have removed others of the room
    player->info.properties = std::move(merged);
    recount(*room);
    sendToActive(*room, PlayerPropertiesEvent{session.actor, request.properties, false}, session.actor);
    if (request.expected) output_.send(client, PlayerPropertiesEvent{session.actor, request.properties, true});
}

// Absent attributes stay as they are. New times apply to later departures; deadlines already set
// are kept.
void RoomServer::setRoomAttributes(ClientId, Session& session, const SetRoomAttributesRequest& request)
{
    Room* room = sessionRoom(session);
    if (room == nullptr) return;
    RoomAttributes applied = request.attributes;
    // Clamped before both uses, so the others receive the values the room really holds.
    if (applied.playerTtl) applied.playerTtl = clampTtl(*applied.playerTtl);
    if (applied.emptyRoomTtl) applied.emptyRoomTtl = clampTtl(*applied.emptyRoomTtl);
    ServerRoomInfo& info = room->info;
    if (applied.isOpen) info.isOpen = *applied.isOpen;
    if (applied.isVisible) info.isVisible = *applied.isVisible;
    if (applied.playerTtl) info.playerTtl = *applied.playerTtl;
    if (applied.emptyRoomTtl) info.emptyRoomTtl = *applied.emptyRoomTtl;
    sendToActive(*room, RoomAttributesEvent{applied}, session.actor);
}

// AllViaServer reaches the sender too and is not kept. With another target the sender is left out
// and the call is cached, to be replayed to those who join later. A call over the limits is
// dropped without an answer.
void RoomServer::rpc(ClientId, Session& session, const RpcRequest& request, RoomTime now)
{
    Room* room = sessionRoom(session);
    if (room == nullptr) return;
    if (!RoomLimits::nameFits(request.method) || !RoomLimits::argumentsFit(request.arguments)) return;
    RpcEvent event{session.actor, request.viewId, request.method, request.arguments};
    if (request.target == RpcTarget::AllViaServer) {
        sendToActive(*room, event, 0);
        return;
    }
    sendToActive(*room, event, session.actor);
    const std::size_t bytes = bytesOf(event);
    // A full cache or budget costs only the replay, as the call has already gone out. The size
    // test comes first so that a full cache does not end inactive state for nothing.
    if (room->info.cache.size() < RoomLimits::kMaxCachedCalls && makeRoomFor(bytes, now)) {
        room->info.cache.push_back(std::move(event));
        // Added directly, because recount() would walk the whole cache again for each call.
        room->bytes += bytes;
        stateBytes_ += bytes;
    }
}

// Handles a link that is gone. With a playerTtl the seat is kept, inactive, for that long; with 0
// the player is removed at once. A client without a session is ignored, so a second report does
// nothing.
void RoomServer::clientClosed(ClientId client, RoomTime now)
{
    advance(now);
    auto found = sessions_.find(client);
    if (found == sessions_.end()) return;
    Session session = std::move(found->second);
    sessions_.erase(found);
    if (!session.room) return;
    RoomKey key = *session.room;
    Room* room = findRoom(key);
    if (room == nullptr) return;
    Player* player = findPlayer(*room, session.actor);
    if (player == nullptr || player->client != client) return;
    if (room->info.playerTtl != 0) {
        player->client.reset();
        // Must be set before masterLeft(), which would otherwise choose this player again.
        player->info.inactive = true;
        player->info.removeAt = now + millis(room->info.playerTtl);
        player->inactiveSince = now;
        schedule({*player->info.removeAt, key, session.actor});
        sendToActive(*room, PlayerActivityEvent{session.actor, true}, session.actor);
        if (room->info.masterActor == session.actor) masterLeft(*room);
    } else {
        removePlayer(*room, session.actor);
    }
    // With an emptyRoomTtl of 0, the room of the last active player ends here and the kept seat
    // with it, however long playerTtl is.
    checkEmpty(key, now);
}

// The room side is settled before the link is closed, so a later report of that close finds no
// session to handle.
void RoomServer::kick(ClientId client, DisconnectCause cause, RoomTime now)
{
    clientClosed(client, now);
    output_.close(client, cause);
}

void RoomServer::advance(RoomTime now)
{
    // Due timers run in deadline order, so a room and its players end in the
    // order their time-to-live says.
    while (!timers_.empty() && timers_.top().at <= now) {
        // Copied and popped before it is acted on, since checkEmpty() may push a new timer and
        // change the top.
        const Timer timer = timers_.top();
        timers_.pop();
        if (!isLive(timer)) continue;
        if (timer.actor == 0) {
            eraseRoom(timer.key);
        } else if (Room* room = findRoom(timer.key)) {
            removePlayer(*room, timer.actor);
            // Takes the timer's own time, so a late call decides as a punctual one would: a timer
            // due at 10 s counts as 10 s even when it runs at 15 s.
            checkEmpty(timer.key, timer.at);
        }
    }
}

// Stale timers are thrown away on the way, so the caller does not wake for a cancelled deadline.
// No value means that nothing is waiting to end.
std::optional<RoomTime> RoomServer::nextDeadline() const
{
    while (!timers_.empty() && !isLive(timers_.top())) timers_.pop();
    if (timers_.empty()) return std::nullopt;
    return timers_.top().at;
}

// A timer counts only while its room or player still has exactly this deadline. If a player due at
// 20 s returns, drops again and is then due at 50 s, the 20 s entry matches nothing and is
// skipped.
bool RoomServer::isLive(const Timer& timer) const
{
    const auto found = rooms_.find(timer.key);
    if (found == rooms_.end()) return false;
    const Room& room = found->second;
    if (timer.actor == 0) return room.info.endAt == timer.at;
    return std::any_of(room.players.begin(), room.players.end(), [&](const Player& player) {
        return player.info.actor == timer.actor && player.info.removeAt == timer.at;
    });
}

bool RoomServer::inRoom(ClientId client) const
{
    const auto found = sessions_.find(client);
    return found != sessions_.end() && found->second.room.has_value();
}

// Rooms leave the map only here, so the source's room count and the byte total come down together.
// Nobody is told, as a room ends only when no active player is left.
void RoomServer::eraseRoom(const RoomKey& key)
{
    const auto found = rooms_.find(key);
    if (found == rooms_.end()) return;
    if (const auto created = roomsCreated_.find(found->second.creatorSource); created != roomsCreated_.end()) {
        if (--created->second == 0) roomsCreated_.erase(created);
    }
    stateBytes_ -= found->second.bytes;
    rooms_.erase(found);
}

// Links session and player both ways and cancels a pending room end. Players are appended with
// rising numbers, which keeps the list sorted by actor for the snapshot and for masterLeft(). The
// caller must run recount() afterwards.
std::int32_t RoomServer::addPlayer(ClientId client, Session& session, Room& room, const RoomKey& key, std::string name,
                                   PropertyTable properties)
{
    Player player;
    player.info.actor = room.nextActor++;
    player.info.name = std::move(name);
    player.info.properties = withoutDeletions(properties);
    player.client = client;
    player.rejoinToken = newToken();
    room.players.push_back(std::move(player));
    std::int32_t actor = room.players.back().info.actor;
    session.room = key;
    session.actor = actor;
    room.info.endAt.reset();
    if (room.info.masterActor == 0) room.info.masterActor = actor;
    return actor;
}

// Sends the snapshot first and then the cached calls in the order they were made, so the client
// knows the room and its players before replayed calls arrive.
void RoomServer::sendJoined(ClientId client, const Room& room, const Player& player, bool created, bool rejoined)
{
    RoomJoinedEvent joined;
    joined.created = created;
    joined.rejoined = rejoined;
    joined.localActor = player.info.actor;
    joined.rejoinToken = player.rejoinToken;
    RoomSnapshot& snapshot = joined.room;
    const ServerRoomInfo& info = room.info;
    snapshot.name = info.name;
    snapshot.maxPlayers = info.maxPlayers;
    snapshot.isOpen = info.isOpen;
    snapshot.isVisible = info.isVisible;
    snapshot.playerTtl = info.playerTtl;
    snapshot.emptyRoomTtl = info.emptyRoomTtl;
    snapshot.lobbyVisibleKeys = info.lobbyVisibleKeys;
    snapshot.properties = info.properties;
    snapshot.masterActor = info.masterActor;
    for (const auto& member : room.players) {
        snapshot.players.push_back({member.info.actor, member.info.name, member.info.properties, member.info.inactive});
    }
    output_.send(client, std::move(joined));
    for (const auto& call : info.cache) {
        output_.send(client, call);
    }
}

// The player's cached calls go too, so later joiners do not replay calls of someone who is gone.
// Callers must follow with checkEmpty(); it is not run here because it can erase the room that
// `room` refers to.
void RoomServer::removePlayer(Room& room, std::int32_t actor)
{
    auto found = std::find_if(room.players.begin(), room.players.end(),
                              [&](const Player& player) { return player.info.actor == actor; });
    if (found == room.players.end()) return;
    room.players.erase(found);
    auto& cache = room.info.cache;
    cache.erase(
        std::remove_if(cache.begin(), cache.end(), [&](const CachedCall& call) { return call.senderActor == actor; }),
        cache.end());
    recount(room);
    sendToActive(room, PlayerLeftEvent{actor}, actor);
    if (room.info.masterActor == actor) masterLeft(room);
}

// Gives the role to the active player with the lowest actor number: with 1 inactive and 3 and 5
// active, it goes to 3. If nobody is active it becomes 0, and the next to join or return takes it.
void RoomServer::masterLeft(Room& room)
{
    auto next = std::find_if(room.players.begin(), room.players.end(),
                             [](const Player& player) { return !player.info.inactive; });
    room.info.masterActor = next == room.players.end() ? 0 : next->info.actor;
    if (room.info.masterActor != 0) sendToActive(room, MasterChangedEvent{room.info.masterActor}, 0);
}

// Empty means without an active player; inactive ones may still hold seats. The end is set once
// per empty spell, so removing those seats later does not push it back.
void RoomServer::checkEmpty(const RoomKey& key, RoomTime now)
{
    Room* room = findRoom(key);
    if (room == nullptr) return;
    bool anyActive = std::any_of(room->players.begin(), room->players.end(),
                                 [](const Player& player) { return !player.info.inactive; });
    if (anyActive) return;
    if (!room->info.endAt) {
        // A room that nobody but its creator entered, and that was left soon after, gets a shorter
        // wait; min() keeps the room's own time if that is shorter still.
        const bool quick = !room->othersJoined && now - room->createdAt < kQuickLeave;
        room->info.endAt =
            now + millis(quick ? std::min(room->info.emptyRoomTtl, kQuickEmptyTtlMs) : room->info.emptyRoomTtl);
        room->emptySince = now;
        schedule({*room->info.endAt, key, 0});
    }
    // With a time-to-live of 0 the end equals now, so the room goes at once instead of waiting for
    // the next advance(). Pointers into the room may be invalid after this call.
    if (*room->info.endAt <= now) eraseRoom(key);
}

// Inactive players are skipped, as they have no link. An exceptActor of 0 leaves nobody out.
void RoomServer::sendToActive(const Room& room, const RoomEvent& event, std::int32_t exceptActor)
{
    for (const auto& player : room.players) {
        if (player.client && !player.info.inactive && player.info.actor != exceptActor)
            output_.send(*player.client, event);
    }
}

void RoomServer::failed(ClientId client, OperationFailedEvent::Operation operation, RoomErrorCode code,
                        PropertyTable properties)
{
    output_.send(client, OperationFailedEvent{operation, code, toString(code), std::move(properties)});
}

// Takes twelve hex digits from the low 48 bits, lowest first: bits ending in 2f give a name
// starting with room-f2. It draws again while the version already has that name.
std::string RoomServer::uniqueRoomName(const std::string& gameVersion)
{
    static constexpr char kHex[] = "0123456789abcdef";
    for (;;) {
        std::uint64_t bits = names_();
        std::string name = "room-";
        for (int i = 0; i < 12; ++i, bits >>= 4) name += kHex[bits & 15];
        if (rooms_.count({gameVersion, name}) == 0) return name;
    }
}

// A token is 16 bytes of ChaCha20 keystream written as 32 hex digits. Each takes the next counter
// value as its nonce, because the same key and nonce would give the same token again.
std::string RoomServer::newToken()
{
    static constexpr char kHex[] = "0123456789abcdef";
    std::array<unsigned char, 16> bits{};
    std::array<unsigned char, crypto_stream_chacha20_NONCEBYTES> nonce{};
    std::uint64_t counter = ++tokenCounter_;
    // Lowest byte first: counter 258 gives the bytes 2 and 1, then zeros.
    for (auto& byte : nonce) {
        byte = static_cast<unsigned char>(counter);
        counter >>= 8;
    }
    crypto_stream_chacha20(bits.data(), bits.size(), nonce.data(), tokenKey_.data());
    std::string token;
    for (unsigned char byte : bits) {
        token += kHex[byte >> 4];
        token += kHex[byte & 15];
    }
    return token;
}

// Sweeps once the queue reaches a threshold, which is then set to twice what stayed but at least
// 1024: 300 live timers give 1024 and 2000 give 4000. This spreads the cost of a sweep over many
// additions.
void RoomServer::schedule(Timer timer)
{
    timers_.push(std::move(timer));
    if (timers_.size() < sweepTimersAt_) return;
    // Rejoins and returns leave their old timers behind: the stale ones go in one pass.
    std::vector<Timer> live;
    while (!timers_.empty()) {
        if (isLive(timers_.top())) live.push_back(timers_.top());
        timers_.pop();
    }
    timers_ = decltype(timers_)(std::greater<>(), std::move(live));
    sweepTimersAt_ = std::max<std::size_t>(1024, 2 * timers_.size());
}

// Scans all rooms for what has been inactive longest. An empty room is one item, dated by
// emptySince, and its inactive players are not offered singly; actor 0 stands for the room itself.
// Equal times keep the first found.
std::optional<RoomServer::Inactive> RoomServer::longestInactive(bool roomsOnly) const
{
    std::optional<Inactive> oldest;
    const auto consider = [&](RoomTime since, const RoomKey& key, std::int32_t actor) {
        if (!oldest || since < oldest->since) oldest = Inactive{since, key, actor};
    };
    for (const auto& [key, room] : rooms_) {
        if (room.info.endAt) {
            consider(room.emptySince, key, 0);
        } else if (!roomsOnly) {
            for (const Player& player : room.players) {
                if (player.info.inactive) consider(player.inactiveSince, key, player.info.actor);
            }
        }
    }
    return oldest;
}

// Ends the chosen item ahead of its deadline; its timer stays queued and goes stale.
void RoomServer::drop(const Inactive& state, RoomTime now)
{
    if (state.actor == 0) return eraseRoom(state.key);
    Room* room = findRoom(state.key);
    if (room == nullptr) return;
    removePlayer(*room, state.actor);
    checkEmpty(state.key, now);
}

// Ends inactive state, longest first, until `more` bytes fit, and gives up when only active state
// is left; what was ended by then stays ended. With a budget of 1000 and 900 in use, 150 more
// needs at least 50 freed. Nothing is reserved, so the caller must count the new bytes itself.
// Pointers to players must be looked up again afterwards.
bool RoomServer::makeRoomFor(std::size_t more, RoomTime now)
{
    while (stateBytes_ + more > stateBudget_) {
        const std::optional<Inactive> oldest = longestInactive(false);
        if (!oldest) return false;
        drop(*oldest, now);
    }
    return true;
}

// Counts the room afresh and swaps its old figure for the new one, so the total stays the sum over
// the rooms. Version "1", room "ab" and one player "Al" without properties give 1024 + 1 + 2 + 256
// + 2 = 1285.
void RoomServer::recount(Room& room)
{
    const ServerRoomInfo& info = room.info;
    std::size_t bytes = kRoomBytes + info.gameVersion.size() + info.name.size() + bytesOf(info.properties) +
        bytesOf(info.lobbyProperties);
    for (const auto& key : info.lobbyVisibleKeys) bytes += kEntryBytes + key.size();
    for (const Player& player : room.players) {
        bytes += kPlayerBytes + player.info.name.size() + bytesOf(player.info.properties);
    }
    for (const CachedCall& call : info.cache) bytes += bytesOf(call);
    stateBytes_ = stateBytes_ - room.bytes + bytes;
    room.bytes = bytes;
}

RoomServer::Room* RoomServer::findRoom(const RoomKey& key)
{
    auto found = rooms_.find(key);
    return found == rooms_.end() ? nullptr : &found->second;
}

RoomServer::Player* RoomServer::findPlayer(Room& room, std::int32_t actor)
{
    for (auto& player : room.players) {
        if (player.info.actor == actor) return &player;
    }
    return nullptr;
}

// Null when the client is in no room; property, attribute and call requests are then ignored
// without an answer.
RoomServer::Room* RoomServer::sessionRoom(Session& session)
{
    return session.room ? findRoom(*session.room) : nullptr;
}

// The room keeps its players beside the info, so the list is filled into each copy before it is
// handed out.
std::vector<ServerRoomInfo> RoomServer::rooms() const
{
    std::vector<ServerRoomInfo> result;
    for (const auto& entry : rooms_) {
        ServerRoomInfo info = entry.second.info;
        for (const auto& player : entry.second.players) info.players.push_back(player.info);
        result.push_back(std::move(info));
    }
    return result;
}

std::optional<ServerRoomInfo> RoomServer::room(const std::string& gameVersion, const std::string& name) const
{
    auto found = rooms_.find({gameVersion, name});
    if (found == rooms_.end()) return std::nullopt;
    ServerRoomInfo info = found->second.info;
    for (const auto& player : found->second.players) info.players.push_back(player.info);
    return info;
}

}  // namespace platform::room
