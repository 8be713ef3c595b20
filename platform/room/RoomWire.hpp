#pragma once
// The TCP form of the protocol. Each side first sends the 4-byte version word
// "ORM" + version; then frames: a big-endian 32-bit payload length and the
// payload, a type byte and the message's fields in a fixed binary layout.
// Decoding is strict and bounded: a wrong length, an unknown type or enum, a
// bool other than 0/1, a duplicate or oversized key, a string over its limit
// or not UTF-8, or bytes left over make the frame malformed (nullopt).

#include "platform/room/RoomProtocol.hpp"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace platform::room {

class RoomWire {
public:
    static constexpr std::uint8_t kProtocolVersion = 1;
    static constexpr std::array<std::uint8_t, 4> kVersionWord{'O', 'R', 'M', kProtocolVersion};
    static constexpr std::size_t kLengthBytes = 4;

    // Whole frames, length prefix included.
    static std::vector<std::uint8_t> frame(const RoomRequest& request);
    static std::vector<std::uint8_t> frame(const RoomEvent& event);

    // The payload length in a frame header (no bound checked).
    static std::uint32_t payloadLength(std::span<const std::uint8_t, kLengthBytes> header);

    static std::optional<RoomRequest> decodeRequest(std::span<const std::uint8_t> payload);
    static std::optional<RoomEvent> decodeEvent(std::span<const std::uint8_t> payload);
};

}  // namespace platform::room
