/*
 * Turns what a room client reports into plain strings that tests can compare, and bundles a client
 * with the objects that do the recording. The client calls its listener, each callback appends one
 * string to a shared list, and handlers for remote calls append to the same list, so the order
 * between callbacks and calls is kept. Tests then search that list for exact strings. A helper
 * also builds the room options that the matchmaking tests start from.
 */
#pragma once
// Shared by the room tests: a listener that records what a client saw, in
// order, as short strings, and the game's room options.

#include "platform/room/LocalRoom.hpp"
#include "platform/room/RoomClient.hpp"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace platform::room::testing {

// Joins the key names with commas in the table's own order and leaves the values out. Keys "A" and
// "B" give "A,B", and an empty table gives an empty string.
inline std::string keysOf(const PropertyTable& table)
{
    std::string keys;
    for (const auto& entry : table) keys += (keys.empty() ? "" : ",") + entry.first;
    return keys;
}

// Entries pile up until clear() is called, so a search also finds events from earlier in the test.
// Changing the format of a string here breaks the tests that spell it out.
class EventLog final : public RoomListener {
public:
    std::vector<std::string> events;

    // Compares whole strings: "connectionLost" alone does not find "connectionLost:ReceiveError".
    bool saw(const std::string& event) const { return std::find(events.begin(), events.end(), event) != events.end(); }
    long count(const std::string& event) const { return std::count(events.begin(), events.end(), event); }
    // Index of the first occurrence, or -1.
    long indexOf(const std::string& event) const
    {
        auto found = std::find(events.begin(), events.end(), event);
        return found == events.end() ? -1 : found - events.begin();
    }
    void clear() { events.clear(); }

    void connectedToService() override { events.push_back("connected"); }
    void connectFailed(DisconnectCause cause) override
    {
        events.push_back(std::string("connectFailed:") + toString(cause));
    }
    void connectionLost(DisconnectCause cause) override
    {
        events.push_back(std::string("connectionLost:") + toString(cause));
    }
    void disconnected() override { events.push_back("disconnected"); }
    void lobbyJoined() override { events.push_back("lobbyJoined"); }
    void roomCreated() override { events.push_back("roomCreated"); }
    // The failure callbacks drop the code and the message, so a test can tell from the log that an
    // operation failed but not why.
    void createRoomFailed(RoomErrorCode, const std::string&) override { events.push_back("createRoomFailed"); }
    void roomJoined() override { events.push_back("roomJoined"); }
    void randomJoinFailed(RoomErrorCode, const std::string&) override { events.push_back("randomJoinFailed"); }
    void rejoinFailed(RoomErrorCode, const std::string&) override { events.push_back("rejoinFailed"); }
    void leftRoom() override { events.push_back("leftRoom"); }
    void playerEntered(const RoomPlayerPtr& player) override
    {
        events.push_back("playerEntered:" + std::to_string(player->actor));
    }
    void playerLeft(const RoomPlayerPtr& player) override
    {
        events.push_back("playerLeft:" + std::to_string(player->actor));
    }
    void playerActivityChanged(const RoomPlayerPtr& player) override
    {
        events.push_back("activity:" + std::to_string(player->actor) + (player->isInactive ? ":inactive" : ":active"));
    }
    void masterChanged(const RoomPlayerPtr& player) override
    {
        events.push_back("master:" + std::to_string(player->actor));
    }
    void roomPropertiesChanged(const PropertyTable& changed) override
    {
        events.push_back("roomProps:" + keysOf(changed));
    }
    void playerPropertiesChanged(const RoomPlayerPtr& player, const PropertyTable& changed) override
    {
        events.push_back("playerProps:" + std::to_string(player->actor) + ":" + keysOf(changed));
    }
    void setPropertiesFailed(PropertyScope scope, const PropertyTable& attempted, RoomErrorCode) override
    {
        // The scope comes before the keys, as in "setFailed:room:RS" for a refused change of the
        // room's "RS".
        events.push_back(std::string("setFailed:") + (scope == PropertyScope::Room ? "room:" : "player:") +
                         keysOf(attempted));
    }
};

// A client with a recording listener and a captured log.
struct TestPhone {
    // Subscribing waits for the constructor body because log is declared after client and does not
    // exist yet while client is being initialised. The log sink captures this, so the object has
    // to stay where it was built.
    explicit TestPhone(std::shared_ptr<RoomTransport> transport) : client(std::move(transport))
    {
        subscription = client.subscribe(log);
        client.setLogSink([this](const std::string& line) { logLines.push_back(line); });
    }
    // Records each call of a method on `viewId` as "rpc:<method>:<sender>:<first argument>".
    void listen(std::int32_t viewId, const std::vector<std::string>& methods)
    {
        RpcMethods table;
        for (const auto& method : methods) {
            // The method name is captured by value, since the handler runs long after the caller's
            // vector may be gone.
            table[method] = [this, method](const RpcCall& call) {
                std::string first;
                if (!call.arguments.empty()) {
                    const auto& argument = call.arguments.front();
                    // A first argument has to be a string or an int32; another type makes std::get
                    // throw. Without arguments the entry ends in a bare colon, as in
                    // "rpc:Name:1:".
                    first = std::holds_alternative<std::string>(argument)
                        ? std::get<std::string>(argument)
                        : std::to_string(std::get<std::int32_t>(argument));
                }
                log.events.push_back("rpc:" + method + ":" + std::to_string(call.senderActor) + ":" + first);
            };
        }
        endpoints.push_back(client.registerEndpoint(viewId, std::move(table)));
    }
    // Needs a local player to exist, as the result is dereferenced without a check.
    std::int32_t actor() const { return client.localPlayer()->actor; }

    RoomClient client;
    EventLog log;
    // Declared after client and log, so that the registrations are destroyed before the two
    // objects they tie together.
    RoomClient::Registration subscription;
    std::vector<RoomClient::Registration> endpoints;
    std::vector<std::string> logLines;
};

// Matchmaking's options: two players, "RS" offered to the lobby, TTLs 0/0.
inline RoomOptions matchingOptions(std::int32_t roomState = 0)
{
    RoomOptions options;
    options.maxPlayers = 2;
    options.initialProperties = {
        {"Win", std::int32_t{0}}, {"BT", 300.0f}, {"WT", 300.0f}, {"RS", roomState}, {"MC", std::int32_t{1}}};
    // Random joins in the tests filter on "RS", which is why this key is offered to the lobby
    // while the others stay inside the room.
    options.lobbyVisibleKeys = {"RS"};
    return options;
}

}  // namespace platform::room::testing
