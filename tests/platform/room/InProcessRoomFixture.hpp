#pragma once
// Phones on one in-process network, stepped in lock-step at 60 frames a second.

#include "RoomTestSupport.hpp"

#include "platform/room/LocalRoomNetwork.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace ostrel::platform::room::testing {

using namespace std::chrono_literals;
inline constexpr RoomTime kFrame = 16667us;
inline const std::string kVersion = "v1.11";

struct Phone {
    explicit Phone(LocalRoomNetwork& network) : id(network.addPhone()), client(network.transport(id)) {
        subscription = client.subscribe(log);
        client.setLogSink([this](const std::string& line) { logLines.push_back(line); });
    }
    // Records each call of `method` on `viewId` as "rpc:<method>:<sender>:<first argument>".
    void listen(std::int32_t viewId, const std::vector<std::string>& methods) {
        RpcMethods table;
        for (const auto& method : methods) {
            table[method] = [this, method](const RpcCall& call) {
                std::string first;
                if (!call.arguments.empty()) {
                    first = std::visit(
                        [](const auto& value) {
                            if constexpr (std::is_same_v<std::decay_t<decltype(value)>, std::string>) {
                                return value;
                            } else {
                                return std::to_string(value);
                            }
                        },
                        call.arguments.front());
                }
                log.events.push_back("rpc:" + method + ":" + std::to_string(call.senderActor) + ":" + first);
            };
        }
        endpoints.push_back(client.registerEndpoint(viewId, std::move(table)));
    }
    std::int32_t actor() const { return client.localPlayer()->actor; }

    LocalRoomNetwork::PhoneId id;
    RoomClient client;
    EventLog log;
    RoomClient::Registration subscription;
    std::vector<RoomClient::Registration> endpoints;
    std::vector<std::string> logLines;
};

class InProcessRoomTest : public ::testing::Test {
protected:
    void frames(int count = 1) {
        for (int i = 0; i < count; ++i) {
            network.advance(kFrame);
            for (auto* phone : {&a, &b, &c}) {
                if (!phone->client.isPaused()) phone->client.service();
            }
        }
    }
    void connect(Phone& phone) {
        phone.client.setAutoJoinLobby(true);
        ASSERT_TRUE(phone.client.connect(kVersion));
        frames(2);
        ASSERT_EQ(phone.client.state(), ClientState::InLobby);
    }
    // a creates the matching room, b joins it by the lobby filter.
    void match(const RoomOptions& options = matchingOptions()) {
        connect(a);
        connect(b);
        ASSERT_TRUE(a.client.createRoom(std::nullopt, options));
        frames(1);
        ASSERT_TRUE(a.client.inRoom());
        ASSERT_TRUE(b.client.joinRandomRoom({{"RS", std::int32_t{0}}}));
        frames(2);
        ASSERT_TRUE(b.client.inRoom());
        a.log.clear();
        b.log.clear();
    }
    std::optional<ServerRoomInfo> serverRoom() {
        auto name = a.client.lastRoomName() ? a.client.lastRoomName() : b.client.lastRoomName();
        if (!name) return std::nullopt;
        return network.server().room(kVersion, *name);
    }
    void setTtls(std::int32_t ms) {
        RoomAttributes ttl;
        ttl.playerTtl = ms;
        ttl.emptyRoomTtl = ms;
        ASSERT_TRUE(a.client.setRoomAttributes(ttl));
        frames(1);
    }

    LocalRoomNetwork network;
    Phone a{network};
    Phone b{network};
    Phone c{network};
};

}  // namespace ostrel::platform::room::testing
