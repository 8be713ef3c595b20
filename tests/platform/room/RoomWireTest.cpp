// The binary framing: every message survives a round trip, and every cut or
// bent frame is refused rather than half-read.
#include "platform/room/RoomLimits.hpp"
#include "platform/room/RoomWire.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace platform::room {
namespace {

// One entry for each kind of value in use: bool, int32, float, string and the empty monostate. The
// integer is the lowest int32, written as a subtraction because 2147483648 does not fit an int.
// The text holds multi-byte UTF-8, so byte and character counts differ.
const PropertyTable kTable = {{"b", true},
                              {"i", std::int32_t{-2147483647 - 1}},
                              {"f", -0.125f},
                              {"s", std::string("対戦 ✓")},
                              {"gone", std::monostate{}}};

// Feeds both the round-trip and the truncation test, so a request type that is not listed here is
// covered by neither. Optional fields appear both set and unset, for instance the room name in the
// two creations.
std::vector<RoomRequest> sampleRequests()
{
    RoomOptions options;
    options.maxPlayers = 2;
    options.isVisible = false;
    options.initialProperties = kTable;
    options.lobbyVisibleKeys = {"RS", "f"};
    options.playerTtl = 120000;
    return {
        HelloRequest{"v1.11"},
        JoinLobbyRequest{},
        CreateRoomRequest{std::nullopt, options, "uuid", kTable},
        CreateRoomRequest{std::string("named"), RoomOptions{}, "", {}},
        JoinRandomRequest{{{"RS", std::int32_t{0}}}, 2, "uuid", kTable},
        RejoinRequest{"room-1", 2, "token"},
        LeaveRequest{},
        SetRoomPropertiesRequest{kTable, std::nullopt},
        SetPlayerPropertiesRequest{kTable, PropertyTable{{"Win", std::monostate{}}}},
        SetRoomAttributesRequest{{false, std::nullopt, 120000, 0}},
        RpcRequest{-3, "CheckResponse", {std::string("uuid"), std::int32_t{-1}}, RpcTarget::AllBuffered},
        PingRequest{},
    };
}

// The counterpart for events. A new event type has to be added here to be covered by the
// round-trip and truncation tests.
std::vector<RoomEvent> sampleEvents()
{
    RoomJoinedEvent joined{true, false, 2, "token", {}};
    joined.room = {"room-1", 2, false, true, 120000, 5, {"RS"}, kTable, {{1, "a", kTable, true}, {2, "b", {}, false}},
                   2};
    return {
        ConnectedEvent{},
        LobbyJoinedEvent{},
        joined,
        OperationFailedEvent{OperationFailedEvent::Operation::SetPlayerProperties, RoomErrorCode::PropertiesMismatch,
                             "no", kTable},
        LeftRoomEvent{},
        PlayerEnteredEvent{{3, "c", kTable, false}},
        PlayerLeftEvent{3},
        PlayerActivityEvent{1, true},
        MasterChangedEvent{2},
        RoomPropertiesEvent{kTable, true},
        PlayerPropertiesEvent{1, kTable, false},
        RoomAttributesEvent{{std::nullopt, true, std::nullopt, 7}},
        RpcEvent{1, 7, "ForceFinish", {std::int32_t{2}}},
        ClosingEvent{DisconnectCause::MaxConcurrentUsers},
        PongEvent{},
    };
}

// A frame is a four-byte length followed by the payload, and the length does not count its own
// four bytes. The result only views the frame's memory, so callers keep the frame in a variable
// for as long as they use it.
std::span<const std::uint8_t> payloadOf(const std::vector<std::uint8_t>& frame)
{
    EXPECT_EQ(RoomWire::payloadLength(std::span<const std::uint8_t, 4>(frame.data(), 4)), frame.size() - 4);
    return {frame.data() + 4, frame.size() - 4};
}

TEST(RoomWireTest, EveryMessageRoundTrips)
{
    for (const auto& request : sampleRequests()) {
        auto frame = RoomWire::frame(request);
        auto decoded = RoomWire::decodeRequest(payloadOf(frame));
        // index() is the position of the type in the variant, which tells which sample failed.
        ASSERT_TRUE(decoded) << "request type " << request.index();
        EXPECT_EQ(*decoded, request) << "request type " << request.index();
    }
    for (const auto& event : sampleEvents()) {
        auto frame = RoomWire::frame(event);
        auto decoded = RoomWire::decodeEvent(payloadOf(frame));
        ASSERT_TRUE(decoded) << "event type " << event.index();
        EXPECT_EQ(*decoded, event) << "event type " << event.index();
    }
}

TEST(RoomWireTest, FloatsKeepTheirExactBits)
{
    const float values[] = {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                            std::numeric_limits<float>::denorm_min(), 299.98333f};
    for (float value : values) {
        auto frame = RoomWire::frame(RoomEvent{RoomPropertiesEvent{{{"BT", value}}, false}});
        auto decoded = RoomWire::decodeEvent(payloadOf(frame));
        ASSERT_TRUE(decoded);
        float back = std::get<float>(std::get<RoomPropertiesEvent>(*decoded).properties.at("BT"));
        // Compares bits and not values, because a NaN is unequal even to itself and would fail a
        // plain comparison after a perfect round trip.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(back), std::bit_cast<std::uint32_t>(value));
    }
}

TEST(RoomWireTest, EveryTruncationAndEveryExtraByteIsRefused)
{
    for (const auto& request : sampleRequests()) {
        auto frame = RoomWire::frame(request);
        auto payload = payloadOf(frame);
        // Stops one byte short of the full payload, which is the one length that must decode.
        // Length 0 is included, so an empty payload is refused as well.
        for (std::size_t length = 0; length < payload.size(); ++length) {
            EXPECT_FALSE(RoomWire::decodeRequest(payload.first(length))) << request.index() << " cut at " << length;
        }
        // The payload is copied because a span cannot grow. The added byte is zero, and even that
        // must not pass as padding.
        std::vector<std::uint8_t> longer(payload.begin(), payload.end());
        longer.push_back(0);
        EXPECT_FALSE(RoomWire::decodeRequest(longer));
    }
    for (const auto& event : sampleEvents()) {
        auto frame = RoomWire::frame(event);
        auto payload = payloadOf(frame);
        for (std::size_t length = 0; length < payload.size(); ++length) {
            EXPECT_FALSE(RoomWire::decodeEvent(payload.first(length))) << event.index() << " cut at " << length;
        }
    }
}

// Returns a copy without the length prefix, unlike payloadOf(). The caller can therefore bend
// single bytes, and the temporary frame may go.
std::vector<std::uint8_t> payloadBytes(const RoomRequest& request)
{
    auto frame = RoomWire::frame(request);
    return {frame.begin() + 4, frame.end()};
}

// Bad payloads come about in two ways: by framing a request that breaks a limit, or by framing a
// good one and overwriting a byte. The first way relies on RoomWire::frame() writing such values
// out instead of refusing them, so that the decoder is what gets tested.
TEST(RoomWireTest, OutOfBoundsAndIllFormedFieldsAreRefused)
{
    struct Case {
        const char* name;
        std::vector<std::uint8_t> payload;
    };
    // One byte over the limit, so the case fails if the bound is off by one.
    auto longKey =
        payloadBytes(SetRoomPropertiesRequest{{{std::string(RoomLimits::kMaxKeyBytes + 1, 'k'), true}}, std::nullopt});
    auto emptyKey = payloadBytes(SetRoomPropertiesRequest{{{std::string(), true}}, std::nullopt});
    auto longValue = payloadBytes(
        SetRoomPropertiesRequest{{{"k", std::string(RoomLimits::kMaxStringBytes + 1, 'v')}}, std::nullopt});
    PropertyTable many;
    // The loop includes the limit itself and so makes one entry too many.
    for (std::size_t i = 0; i <= RoomLimits::kMaxTableEntries; ++i) many["k" + std::to_string(i)] = std::int32_t{1};
    auto manyEntries = payloadBytes(SetRoomPropertiesRequest{many, std::nullopt});
    // A PropertyTable cannot hold a key twice, so the duplicate is made in the bytes. The payload
    // ends with the second key's byte, its value tag, the bool and the mark for the absent
    // optional, which puts the key fourth from the end.
    auto duplicate = payloadBytes(SetRoomPropertiesRequest{{{"a", true}, {"b", true}}, std::nullopt});
    duplicate[duplicate.size() - 4] = 'a';  // the second key's one byte
    auto badTag = payloadBytes(SetRoomPropertiesRequest{{{"a", true}}, std::nullopt});
    // With a single entry the tail is tag, bool and absent optional, so the tag is third from the
    // end.
    badTag[badTag.size() - 3] = 9;
    auto badTarget = payloadBytes(RpcRequest{1, "m", {}, RpcTarget::AllViaServer});
    // The call target is the last field written, hence the last byte.
    badTarget.back() = 2;
    // C0 80 spells U+0000 in two bytes where one is enough, which UTF-8 forbids.
    auto overlong = payloadBytes(HelloRequest{std::string("\xC0\x80")});
    // ED A0 80 would decode to U+D800, a surrogate half that is not a character of its own.
    auto surrogate = payloadBytes(HelloRequest{std::string("\xED\xA0\x80")});
    auto manyArguments = payloadBytes(
        RpcRequest{1, "m", RpcArguments(RoomLimits::kMaxRpcArguments + 1, std::int32_t{0}), RpcTarget::AllViaServer});
    // The first two cases fail at the type byte: the empty payload has none, and 0 belongs to no
    // request.
    std::vector<Case> cases = {
        {"empty", {}},
        {"unknown type", {0}},
        {"key too long", longKey},
        {"empty key", emptyKey},
        {"string value too long", longValue},
        {"too many entries", manyEntries},
        {"duplicate key", duplicate},
        {"unknown value tag", badTag},
        {"unknown call target", badTarget},
        {"overlong UTF-8", overlong},
        {"UTF-8 surrogate", surrogate},
        {"too many arguments", manyArguments},
    };
    for (const auto& testCase : cases) EXPECT_FALSE(RoomWire::decodeRequest(testCase.payload)) << testCase.name;
    // The counter-check: without it, a decoder that refused everything beyond ASCII would pass the
    // two UTF-8 cases.
    EXPECT_TRUE(RoomWire::decodeRequest(payloadBytes(HelloRequest{"対戦"}))) << "valid UTF-8 passes";
}

}  // namespace
}  // namespace platform::room
