/*
 * Holds three phones on one LocalRoomNetwork and moves network time by hand, so a test decides
 * when traffic arrives and when each client dispatches. connect() takes a phone into the lobby,
 * match() builds on it to put a and b in one room with empty logs, and frames() drives what
 * follows. c stays unconnected until a test uses it.
 */
#pragma once
// Phones on one in-process network, stepped in lock-step at 60 frames a second.

#include "RoomTestSupport.hpp"

#include "platform/room/RoomLimits.hpp"

#include "platform/room/LocalRoomNetwork.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace platform::room::testing {

using namespace std::chrono_literals;
inline constexpr RoomTime kFrame = 16667us;
inline const std::string kVersion = "v1.11";

struct Phone : TestPhone {
    explicit Phone(LocalRoomNetwork& network) : Phone(network, network.addPhone()) {}
    Phone(LocalRoomNetwork& network, LocalRoomNetwork::PhoneId phone) : TestPhone(network.transport(phone)), id(phone)
    {}
    LocalRoomNetwork::PhoneId id;
};

class InProcessRoomTest : public ::testing::Test {
protected:
    // Time advances before the clients are serviced, so what falls due in a frame is dispatched in
    // that same frame. A paused phone is skipped while the network's time goes on, which is how a
    // background pause is played.
    void frames(int count = 1)
    {
        for (int i = 0; i < count; ++i) {
            network.advance(kFrame);
            for (auto* phone : {&a, &b, &c}) {
                if (!phone->client.isPaused()) phone->client.service();
            }
        }
    }
    void connect(Phone& phone)
    {
        phone.client.setAutoJoinLobby(true);
        ASSERT_TRUE(phone.client.connect(kVersion));
        frames(2);
        ASSERT_EQ(phone.client.state(), ClientState::InLobby);
    }
    // a creates the matching room, b joins it by the lobby filter.
    void match(const RoomOptions& options = matchingOptions())
    {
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
    std::optional<ServerRoomInfo> serverRoom()
    {
        // Once a has left, its last room name is cleared and b's still finds the room.
        auto name = a.client.lastRoomName() ? a.client.lastRoomName() : b.client.lastRoomName();
        if (!name) return std::nullopt;
        return network.server().room(kVersion, *name);
    }
    void setTtls(std::int32_t ms)
    {
        RoomAttributes ttl;
        ttl.playerTtl = ms;
        ttl.emptyRoomTtl = ms;
        ASSERT_TRUE(a.client.setRoomAttributes(ttl));
        frames(1);
    }

    // Declared before the phones: they are built from it, and members are destroyed in reverse
    // order, so it outlives them.
    LocalRoomNetwork network;
    Phone a{network};
    Phone b{network};
    Phone c{network};
};

}  // namespace platform::room::testing
