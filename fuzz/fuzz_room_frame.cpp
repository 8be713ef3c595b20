// The room service's frames, as the server reads a client's and a client the
// server's. The first byte picks the direction; the rest is one payload.
#include "platform/room/RoomWire.hpp"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

namespace {

using platform::room::RoomWire;

// A decoded message encodes to a frame that decodes to the same bytes again.
template <class Decode>
void roundTrip(const std::vector<std::uint8_t>& frame, Decode decode)
{
    if (frame.size() < RoomWire::kLengthBytes) std::abort();
    const std::span<const std::uint8_t> bytes(frame);
    if (RoomWire::payloadLength(bytes.first<RoomWire::kLengthBytes>()) != frame.size() - RoomWire::kLengthBytes)
        std::abort();
    const auto again = decode(bytes.subspan(RoomWire::kLengthBytes));
    if (!again || RoomWire::frame(*again) != frame) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0) return 0;
    const std::span<const std::uint8_t> payload(data + 1, size - 1);
    if (data[0] & 1) {
        const auto decode = [](std::span<const std::uint8_t> p) { return RoomWire::decodeEvent(p); };
        if (const auto event = decode(payload)) roundTrip(RoomWire::frame(*event), decode);
    } else {
        const auto decode = [](std::span<const std::uint8_t> p) { return RoomWire::decodeRequest(p); };
        if (const auto request = decode(payload)) roundTrip(RoomWire::frame(*request), decode);
    }
    return 0;
}
