/*
 * Turns room requests and events into length-prefixed binary frames and back, with all numbers
 * big-endian. Each frame overload writes a type byte and the message's fields through a Writer,
 * which puts the length in front at the end. payloadLength reads that header, and the decode
 * functions take the payload that follows it, without the header. The format carries no field
 * names, so a Reader must take the fields in exactly the order they were written, and a change to
 * a message has to be made on both sides. Limits, text encoding and value ranges are checked on
 * reading.
 */
#include "platform/room/RoomWire.hpp"

#include "platform/room/RoomLimits.hpp"

#include <bit>
#include <cstring>
#include <string>

namespace platform::room {

namespace {

// The byte in front of every property value and call argument. The numbers are part of the wire
// format, so changing one breaks peers that still use the old one.
enum class ValueTag : std::uint8_t { Null = 0, Bool = 1, Int = 2, Float = 3, String = 4 };

// Appends fields to one growing buffer. It serves a single frame, because finish moves the buffer
// out.
class Writer {
public:
    // Leaves space for the header, as the length is known only at the end and can then be written
    // in place without moving the payload.
    Writer() { bytes_.resize(RoomWire::kLengthBytes); }

    std::vector<std::uint8_t> finish()
    {
        // Counts the payload alone: the type byte is included, the header is not. A payload of 300
        // bytes is 0x0000012C and gives the header 0, 0, 1, 44.
        auto length = static_cast<std::uint32_t>(bytes_.size() - RoomWire::kLengthBytes);
        for (int i = 0; i < 4; ++i)
            bytes_[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(length >> (24 - 8 * i));
        return std::move(bytes_);
    }

    void u8(std::uint8_t value) { bytes_.push_back(value); }
    void boolean(bool value) { u8(value ? 1 : 0); }
    void u16(std::uint16_t value)
    {
        u8(static_cast<std::uint8_t>(value >> 8));
        u8(static_cast<std::uint8_t>(value));
    }
    void u32(std::uint32_t value)
    {
        // shift has to be signed: it runs through 24, 16, 8 and 0, and the loop ends when it
        // reaches -8.
        for (int shift = 24; shift >= 0; shift -= 8) u8(static_cast<std::uint8_t>(value >> shift));
    }
    void i32(std::int32_t value) { u32(static_cast<std::uint32_t>(value)); }
    // Sends the bit pattern, so the value arrives exactly, negative zero included.
    void f32(float value) { u32(std::bit_cast<std::uint32_t>(value)); }
    // The length counts bytes, not characters, and no terminator follows.
    void text(const std::string& value)
    {
        u32(static_cast<std::uint32_t>(value.size()));
        bytes_.insert(bytes_.end(), value.begin(), value.end());
    }
    void texts(const std::vector<std::string>& values)
    {
        u16(static_cast<std::uint16_t>(values.size()));
        for (const auto& value : values) text(value);
    }
    // The tag goes first, since it tells the reader how many bytes follow: true becomes 1, 1 and
    // the integer 5 becomes 2, 0, 0, 0, 5. A type added to PropertyValue needs a tag and a branch
    // here and a case in Reader::value.
    void value(const PropertyValue& value)
    {
        std::visit(
            [&](const auto& held) {
                using T = std::decay_t<decltype(held)>;
                if constexpr (std::is_same_v<T, std::monostate>) {
                    u8(static_cast<std::uint8_t>(ValueTag::Null));
                } else if constexpr (std::is_same_v<T, bool>) {
                    u8(static_cast<std::uint8_t>(ValueTag::Bool));
                    boolean(held);
                } else if constexpr (std::is_same_v<T, std::int32_t>) {
                    u8(static_cast<std::uint8_t>(ValueTag::Int));
                    i32(held);
                } else if constexpr (std::is_same_v<T, float>) {
                    u8(static_cast<std::uint8_t>(ValueTag::Float));
                    f32(held);
                } else {
                    u8(static_cast<std::uint8_t>(ValueTag::String));
                    text(held);
                }
            },
            value);
    }
    // Entries go out in the map's key order, so the bytes do not depend on the order of insertion.
    // {"a": true} takes 9 bytes: 0, 1 for the count, 0, 0, 0, 1, 97 for the key and 1, 1 for the
    // value.
    void table(const PropertyTable& values)
    {
        u16(static_cast<std::uint16_t>(values.size()));
        for (const auto& [key, held] : values) {
            text(key);
            value(held);
        }
    }
    // The leading byte keeps a missing table (0) apart from an empty one (1, 0, 0).
    void optionalTable(const std::optional<PropertyTable>& values)
    {
        boolean(values.has_value());
        if (values) table(*values);
    }
    // The count is one byte here, where tables and text lists use two.
    void arguments(const RpcArguments& values)
    {
        u8(static_cast<std::uint8_t>(values.size()));
        for (const auto& argument : values) {
            if (const auto* textArgument = std::get_if<std::string>(&argument)) {
                u8(static_cast<std::uint8_t>(ValueTag::String));
                text(*textArgument);
            } else {
                u8(static_cast<std::uint8_t>(ValueTag::Int));
                i32(std::get<std::int32_t>(argument));
            }
        }
    }
    template <typename T, typename Write>
    void optional(const std::optional<T>& held, Write write)
    {
        boolean(held.has_value());
        if (held) write(*held);
    }
    // Unset fields still cost their presence byte. A change that only sets isOpen to false is 1,
    // 0, 0, 0, 0: present, false, then three absent fields.
    void attributes(const RoomAttributes& held)
    {
        optional(held.isOpen, [&](bool v) { boolean(v); });
        optional(held.isVisible, [&](bool v) { boolean(v); });
        optional(held.playerTtl, [&](std::int32_t v) { i32(v); });
        optional(held.emptyRoomTtl, [&](std::int32_t v) { i32(v); });
    }
    void player(const PlayerSnapshot& held)
    {
        i32(held.actor);
        text(held.name);
        table(held.properties);
        boolean(held.inactive);
    }

private:
    std::vector<std::uint8_t> bytes_;
};

// Accepts only well-formed UTF-8; empty text passes. The lead byte gives the number of
// continuation bytes and the top bits of the code point, and each continuation byte adds six more
// bits.
bool validUtf8(const std::string& text)
{
    std::size_t i = 0;
    while (i < text.size()) {
        auto lead = static_cast<std::uint8_t>(text[i]);
        std::size_t extra = 0;
        std::uint32_t point = 0;
        if (lead < 0x80) {
            ++i;
            continue;
        } else if ((lead & 0xE0) == 0xC0) {
            extra = 1;
            point = lead & 0x1F;
        } else if ((lead & 0xF0) == 0xE0) {
            extra = 2;
            point = lead & 0x0F;
        } else if ((lead & 0xF8) == 0xF0) {
            extra = 3;
            point = lead & 0x07;
        } else {
            // A continuation byte without a lead (0x80 to 0xBF) or a byte from 0xF8 up ends here.
            return false;
        }
        // Refuses text that stops inside a sequence before the loop can index past its end. For E2
        // 82 alone, i is 0, extra is 2 and the size is 2, so 2 >= 2 fails.
        if (i + extra >= text.size()) return false;
        for (std::size_t k = 1; k <= extra; ++k) {
            auto next = static_cast<std::uint8_t>(text[i + k]);
            if ((next & 0xC0) != 0x80) return false;
            // For E2 82 AC, point goes from 0x2 to 0x82 and then to 0x20AC.
            point = (point << 6) | (next & 0x3F);
        }
        static constexpr std::uint32_t kMinimum[] = {0, 0x80, 0x800, 0x10000};
        // Refuses overlong forms, numbers past the end of Unicode and surrogates. C0 AF would
        // decode to 0x2F, which fits in one byte and is below the minimum of 0x80 for two.
        if (point < kMinimum[extra] || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) return false;
        i += extra + 1;
    }
    return true;
}

// Every read checks the bounds; the first failure sticks and the result is
// thrown away by the caller.
class Reader {
public:
    // Keeps only a view, so the bytes must outlive the Reader.
    explicit Reader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    bool ok() const { return ok_; }
    // Also requires that every byte was used, so a payload with something left over does not count
    // as read.
    bool done() const { return ok_ && at_ == bytes_.size(); }
    void fail() { ok_ = false; }

    std::uint8_t u8()
    {
        // The one place where single bytes are taken. After a failure it returns 0 without moving,
        // so the multi-byte reads built on it need no checks of their own.
        if (!ok_ || at_ >= bytes_.size()) {
            ok_ = false;
            return 0;
        }
        return bytes_[at_++];
    }
    bool boolean()
    {
        std::uint8_t value = u8();
        // Other bytes are refused and not taken as true, so each value has a single encoding.
        if (value > 1) ok_ = false;
        return value == 1;
    }
    std::uint16_t u16()
    {
        // The high byte is read in its own statement because C++ does not fix which operand of |
        // is evaluated first.
        std::uint16_t high = u8();
        return static_cast<std::uint16_t>((high << 8) | u8());
    }
    std::uint32_t u32()
    {
        std::uint32_t value = 0;
        for (int i = 0; i < 4; ++i) value = (value << 8) | u8();
        return value;
    }
    std::int32_t i32() { return static_cast<std::int32_t>(u32()); }
    float f32() { return std::bit_cast<float>(u32()); }
    std::string text(std::size_t limit)
    {
        std::uint32_t length = u32();
        // The length is checked before anything is allocated, so a huge claimed length costs
        // nothing. It is compared with the bytes left, which cannot wrap because at_ never passes
        // the end; adding it to at_ could wrap where sizes are 32 bits.
        if (!ok_ || length > limit || length > bytes_.size() - at_) {
            ok_ = false;
            return {};
        }
        std::string value(reinterpret_cast<const char*>(bytes_.data() + at_), length);
        at_ += length;
        // The string is still returned, but the whole message is now marked as failed.
        if (!validUtf8(value)) ok_ = false;
        return value;
    }
    // Property names and lobby keys may not be empty, unlike other texts.
    std::string key()
    {
        std::string value = text(RoomLimits::kMaxKeyBytes);
        if (value.empty()) ok_ = false;
        return value;
    }
    std::vector<std::string> keys(std::size_t limit)
    {
        std::uint16_t count = u16();
        std::vector<std::string> values;
        // The failure also keeps the loop below from starting, so no entry of an overlong list is
        // read.
        if (count > limit) ok_ = false;
        for (std::uint16_t i = 0; ok_ && i < count; ++i) values.push_back(key());
        return values;
    }
    // Past the end of the bytes the tag reads as 0 and yields Null, but ok_ is already false by
    // then, so that value is thrown away with the rest.
    PropertyValue value()
    {
        switch (static_cast<ValueTag>(u8())) {
        case ValueTag::Null: return std::monostate{};
        case ValueTag::Bool: return boolean();
        case ValueTag::Int: return i32();
        case ValueTag::Float: return f32();
        case ValueTag::String: return text(RoomLimits::kMaxStringBytes);
        }
        // Reached for a tag that is not one of the five, whose length cannot be known.
        ok_ = false;
        return std::monostate{};
    }
    // The default limit suits tables sent in a request or a change. Callers that read a room's or
    // a player's whole stored table pass their own.
    PropertyTable table(std::size_t limit = RoomLimits::kMaxTableEntries)
    {
        std::uint16_t count = u16();
        PropertyTable values;
        if (count > limit) ok_ = false;
        for (std::uint16_t i = 0; ok_ && i < count; ++i) {
            std::string name = key();
            PropertyValue held = value();
            // emplace leaves an existing entry alone and reports it, so a repeated key fails the
            // message and neither value silently wins. The order of the keys is not checked.
            if (!values.emplace(std::move(name), std::move(held)).second) ok_ = false;
        }
        return values;
    }
    std::optional<PropertyTable> optionalTable()
    {
        // A failed read gives false and so ends here too, with the failure kept in ok_.
        if (!boolean()) return std::nullopt;
        return table();
    }
    RpcArguments arguments()
    {
        std::uint8_t count = u8();
        RpcArguments values;
        if (count > RoomLimits::kMaxRpcArguments) ok_ = false;
        for (std::uint8_t i = 0; ok_ && i < count; ++i) {
            auto tag = static_cast<ValueTag>(u8());
            if (tag == ValueTag::String) {
                values.emplace_back(text(RoomLimits::kMaxStringBytes));
            } else if (tag == ValueTag::Int) {
                values.emplace_back(i32());
            } else {
                // A call argument is text or an integer, so the null, bool and float tags that a
                // property may have are refused.
                ok_ = false;
            }
        }
        return values;
    }
    // T appears only in the return type, so callers have to name it. read runs only when the
    // presence byte is 1.
    template <typename T, typename Read>
    std::optional<T> optional(Read read)
    {
        if (!boolean()) return std::nullopt;
        return read();
    }
    RoomAttributes attributes()
    {
        RoomAttributes held;
        held.isOpen = optional<bool>([&] { return boolean(); });
        held.isVisible = optional<bool>([&] { return boolean(); });
        held.playerTtl = optional<std::int32_t>([&] { return i32(); });
        held.emptyRoomTtl = optional<std::int32_t>([&] { return i32(); });
        return held;
    }
    PlayerSnapshot player()
    {
        PlayerSnapshot held;
        held.actor = i32();
        held.name = text(RoomLimits::kMaxNameBytes);
        // A snapshot carries everything the player has stored, which the limit for stored entries
        // covers.
        held.properties = table(RoomLimits::kMaxStoredEntries);
        held.inactive = boolean();
        return held;
    }
    // count is the first number refused, so the enumerators must run from 0 without gaps. The
    // value returned after a failure may name no enumerator and must not be used.
    template <typename Enum>
    Enum enumeration(std::uint8_t count)
    {
        std::uint8_t value = u8();
        if (value >= count) ok_ = false;
        return static_cast<Enum>(value);
    }

private:
    std::span<const std::uint8_t> bytes_;
    // The next byte to read; it stays at or below the size.
    std::size_t at_ = 0;
    // Once false it is never set back, so a caller may read a whole message and check once at the
    // end.
    bool ok_ = true;
};

// The first byte of a request's payload. Numbering starts at 1, so the 0 read from an empty
// payload matches no type. The other names count up from there, so a new one belongs at the end;
// in the middle it would renumber those after it.
enum class RequestType : std::uint8_t {
    Hello = 1,
    JoinLobby,
    CreateRoom,
    JoinRandom,
    Rejoin,
    Leave,
    SetRoomProperties,
    SetPlayerProperties,
    SetRoomAttributes,
    Rpc,
    Ping,
};
// Numbered apart from the requests: 1 is Hello there and Connected here. The bytes alone do not
// tell the direction, so the receiver has to choose the matching decode function.
enum class EventType : std::uint8_t {
    Connected = 1,
    LobbyJoined,
    RoomJoined,
    OperationFailed,
    LeftRoom,
    PlayerEntered,
    PlayerLeft,
    PlayerActivity,
    MasterChanged,
    RoomProperties,
    PlayerProperties,
    RoomAttributes,
    Rpc,
    Closing,
    Pong,
};

void put(Writer& w, RequestType type)
{
    w.u8(static_cast<std::uint8_t>(type));
}
void put(Writer& w, EventType type)
{
    w.u8(static_cast<std::uint8_t>(type));
}

}  // namespace

// The order of the writes in each branch is the wire layout, which decodeRequest repeats field by
// field.
std::vector<std::uint8_t> RoomWire::frame(const RoomRequest& request)
{
    Writer w;
    std::visit(
        [&](const auto& m) {
            using T = std::decay_t<decltype(m)>;
            if constexpr (std::is_same_v<T, HelloRequest>) {
                put(w, RequestType::Hello);
                w.text(m.gameVersion);
            } else if constexpr (std::is_same_v<T, JoinLobbyRequest>) {
                put(w, RequestType::JoinLobby);
            } else if constexpr (std::is_same_v<T, CreateRoomRequest>) {
                put(w, RequestType::CreateRoom);
                // A missing name is sent as absent, which differs from an empty one.
                w.optional(m.roomName, [&](const std::string& v) { w.text(v); });
                w.i32(m.options.maxPlayers);
                w.boolean(m.options.isOpen);
                w.boolean(m.options.isVisible);
                w.table(m.options.initialProperties);
                w.texts(m.options.lobbyVisibleKeys);
                w.i32(m.options.playerTtl);
                w.i32(m.options.emptyRoomTtl);
                w.text(m.playerName);
                w.table(m.playerProperties);
            } else if constexpr (std::is_same_v<T, JoinRandomRequest>) {
                put(w, RequestType::JoinRandom);
                w.table(m.expected);
                w.i32(m.expectedMaxPlayers);
                w.text(m.playerName);
                w.table(m.playerProperties);
            } else if constexpr (std::is_same_v<T, RejoinRequest>) {
                put(w, RequestType::Rejoin);
                w.text(m.roomName);
                w.i32(m.actor);
                w.text(m.rejoinToken);
            } else if constexpr (std::is_same_v<T, LeaveRequest>) {
                put(w, RequestType::Leave);
            } else if constexpr (std::is_same_v<T, SetRoomPropertiesRequest>) {
                put(w, RequestType::SetRoomProperties);
                w.table(m.properties);
                w.optionalTable(m.expected);
            } else if constexpr (std::is_same_v<T, SetPlayerPropertiesRequest>) {
                put(w, RequestType::SetPlayerProperties);
                w.table(m.properties);
                w.optionalTable(m.expected);
            } else if constexpr (std::is_same_v<T, SetRoomAttributesRequest>) {
                put(w, RequestType::SetRoomAttributes);
                w.attributes(m.attributes);
            } else if constexpr (std::is_same_v<T, RpcRequest>) {
                put(w, RequestType::Rpc);
                w.i32(m.viewId);
                w.text(m.method);
                w.arguments(m.arguments);
                w.u8(static_cast<std::uint8_t>(m.target));
            } else {
                // A new request type without a branch of its own fails to compile here and does
                // not go out as a Ping.
                static_assert(std::is_same_v<T, PingRequest>);
                put(w, RequestType::Ping);
            }
        },
        request);
    return w.finish();
}

// Built like the request overload, with the layout that decodeEvent reads.
std::vector<std::uint8_t> RoomWire::frame(const RoomEvent& event)
{
    Writer w;
    std::visit(
        [&](const auto& m) {
            using T = std::decay_t<decltype(m)>;
            if constexpr (std::is_same_v<T, ConnectedEvent>) {
                put(w, EventType::Connected);
            } else if constexpr (std::is_same_v<T, LobbyJoinedEvent>) {
                put(w, EventType::LobbyJoined);
            } else if constexpr (std::is_same_v<T, RoomJoinedEvent>) {
                put(w, EventType::RoomJoined);
                w.boolean(m.created);
                w.boolean(m.rejoined);
                w.i32(m.localActor);
                w.text(m.rejoinToken);
                const RoomSnapshot& room = m.room;
                w.text(room.name);
                w.i32(room.maxPlayers);
                w.boolean(room.isOpen);
                w.boolean(room.isVisible);
                w.i32(room.playerTtl);
                w.i32(room.emptyRoomTtl);
                w.texts(room.lobbyVisibleKeys);
                w.table(room.properties);
                // The count goes first, as the reader has no other sign of where the players end
                // and the master's number begins.
                w.u16(static_cast<std::uint16_t>(room.players.size()));
                for (const auto& player : room.players) w.player(player);
                w.i32(room.masterActor);
            } else if constexpr (std::is_same_v<T, OperationFailedEvent>) {
                put(w, EventType::OperationFailed);
                w.u8(static_cast<std::uint8_t>(m.operation));
                w.i32(static_cast<std::int32_t>(m.code));
                w.text(m.message);
                w.table(m.properties);
            } else if constexpr (std::is_same_v<T, LeftRoomEvent>) {
                put(w, EventType::LeftRoom);
            } else if constexpr (std::is_same_v<T, PlayerEnteredEvent>) {
                put(w, EventType::PlayerEntered);
                w.player(m.player);
            } else if constexpr (std::is_same_v<T, PlayerLeftEvent>) {
                put(w, EventType::PlayerLeft);
                w.i32(m.actor);
            } else if constexpr (std::is_same_v<T, PlayerActivityEvent>) {
                put(w, EventType::PlayerActivity);
                w.i32(m.actor);
                w.boolean(m.inactive);
            } else if constexpr (std::is_same_v<T, MasterChangedEvent>) {
                put(w, EventType::MasterChanged);
                w.i32(m.actor);
            } else if constexpr (std::is_same_v<T, RoomPropertiesEvent>) {
                put(w, EventType::RoomProperties);
                w.table(m.properties);
                w.boolean(m.confirmed);
            } else if constexpr (std::is_same_v<T, PlayerPropertiesEvent>) {
                put(w, EventType::PlayerProperties);
                w.i32(m.actor);
                w.table(m.properties);
                w.boolean(m.confirmed);
            } else if constexpr (std::is_same_v<T, RoomAttributesEvent>) {
                put(w, EventType::RoomAttributes);
                w.attributes(m.attributes);
            } else if constexpr (std::is_same_v<T, RpcEvent>) {
                put(w, EventType::Rpc);
                w.i32(m.senderActor);
                w.i32(m.viewId);
                w.text(m.method);
                w.arguments(m.arguments);
            } else if constexpr (std::is_same_v<T, ClosingEvent>) {
                put(w, EventType::Closing);
                w.u8(static_cast<std::uint8_t>(m.cause));
            } else {
                static_assert(std::is_same_v<T, PongEvent>);
                put(w, EventType::Pong);
            }
        },
        event);
    return w.finish();
}

std::uint32_t RoomWire::payloadLength(std::span<const std::uint8_t, kLengthBytes> header)
{
    // Each byte is widened before its shift: a plain uint8_t would become a signed int, and 128 or
    // more shifted by 24 would reach its sign bit. The header 0, 0, 1, 44 gives 300. No limit is
    // applied here.
    return (std::uint32_t{header[0]} << 24) | (std::uint32_t{header[1]} << 16) | (std::uint32_t{header[2]} << 8) |
        std::uint32_t{header[3]};
}

// Gives nothing for an unknown type, a field that fails its check, or a payload that is too short
// or too long. A decoded request is well-formed, but whether its numbers make sense, such as a
// negative maxPlayers, is not checked here.
std::optional<RoomRequest> RoomWire::decodeRequest(std::span<const std::uint8_t> payload)
{
    Reader r(payload);
    std::optional<RoomRequest> result;
    switch (static_cast<RequestType>(r.u8())) {
    case RequestType::Hello: result = HelloRequest{r.text(RoomLimits::kMaxNameBytes)}; break;
    case RequestType::JoinLobby: result = JoinLobbyRequest{}; break;
    case RequestType::CreateRoom: {
        CreateRoomRequest m;
        m.roomName = r.optional<std::string>([&] { return r.text(RoomLimits::kMaxNameBytes); });
        m.options.maxPlayers = r.i32();
        m.options.isOpen = r.boolean();
        m.options.isVisible = r.boolean();
        m.options.initialProperties = r.table();
        m.options.lobbyVisibleKeys = r.keys(RoomLimits::kMaxLobbyKeys);
        m.options.playerTtl = r.i32();
        m.options.emptyRoomTtl = r.i32();
        m.playerName = r.text(RoomLimits::kMaxNameBytes);
        m.playerProperties = r.table();
        result = std::move(m);
        break;
    }
    case RequestType::JoinRandom: {
        JoinRandomRequest m;
        m.expected = r.table();
        m.expectedMaxPlayers = r.i32();
        m.playerName = r.text(RoomLimits::kMaxNameBytes);
        m.playerProperties = r.table();
        result = std::move(m);
        break;
    }
    case RequestType::Rejoin: {
        RejoinRequest m;
        m.roomName = r.text(RoomLimits::kMaxNameBytes);
        m.actor = r.i32();
        m.rejoinToken = r.text(RoomLimits::kMaxNameBytes);
        result = std::move(m);
        break;
    }
    case RequestType::Leave: result = LeaveRequest{}; break;
    case RequestType::SetRoomProperties: {
        SetRoomPropertiesRequest m;
        m.properties = r.table();
        m.expected = r.optionalTable();
        result = std::move(m);
        break;
    }
    case RequestType::SetPlayerProperties: {
        SetPlayerPropertiesRequest m;
        m.properties = r.table();
        m.expected = r.optionalTable();
        result = std::move(m);
        break;
    }
    case RequestType::SetRoomAttributes: result = SetRoomAttributesRequest{r.attributes()}; break;
    case RequestType::Rpc: {
        RpcRequest m;
        m.viewId = r.i32();
        m.method = r.text(RoomLimits::kMaxNameBytes);
        m.arguments = r.arguments();
        // 2 is the number of RpcTarget's enumerators and has to grow with them.
        m.target = r.enumeration<RpcTarget>(2);
        result = std::move(m);
        break;
    }
    case RequestType::Ping: result = PingRequest{}; break;
    default: r.fail();
    }
    // The fields were read without checks in between, so result may hold a half-read message at
    // this point. Only done decides whether it is handed out.
    if (!r.done()) return std::nullopt;
    return result;
}

// Works like decodeRequest, with the same single check at the end.
std::optional<RoomEvent> RoomWire::decodeEvent(std::span<const std::uint8_t> payload)
{
    Reader r(payload);
    std::optional<RoomEvent> result;
    switch (static_cast<EventType>(r.u8())) {
    case EventType::Connected: result = ConnectedEvent{}; break;
    case EventType::LobbyJoined: result = LobbyJoinedEvent{}; break;
    case EventType::RoomJoined: {
        RoomJoinedEvent m;
        m.created = r.boolean();
        m.rejoined = r.boolean();
        m.localActor = r.i32();
        m.rejoinToken = r.text(RoomLimits::kMaxNameBytes);
        RoomSnapshot& room = m.room;
        room.name = r.text(RoomLimits::kMaxNameBytes);
        room.maxPlayers = r.i32();
        room.isOpen = r.boolean();
        room.isVisible = r.boolean();
        room.playerTtl = r.i32();
        room.emptyRoomTtl = r.i32();
        room.lobbyVisibleKeys = r.keys(RoomLimits::kMaxLobbyKeys);
        // This is the room's whole stored table, so the limit for stored entries applies, where a
        // change of properties uses the default one.
        room.properties = r.table(RoomLimits::kMaxStoredEntries);
        std::uint16_t players = r.u16();
        if (players > RoomLimits::kMaxRoomPlayers) r.fail();
        // ok is tested on each round, so a bad count or the first bad player ends the loop;
        // otherwise it could append up to 65535 empty players.
        for (std::uint16_t i = 0; r.ok() && i < players; ++i) room.players.push_back(r.player());
        room.masterActor = r.i32();
        result = std::move(m);
        break;
    }
    case EventType::OperationFailed: {
        OperationFailedEvent m;
        // Accepts the operations numbered 0 to 4.
        m.operation = r.enumeration<OperationFailedEvent::Operation>(5);
        auto code = r.i32();
        // The codes start at 1, so enumeration, which accepts 0, does not fit. A code added after
        // LimitExceeded is refused until this bound moves with it.
        if (code < static_cast<std::int32_t>(RoomErrorCode::InvalidRequest) ||
            code > static_cast<std::int32_t>(RoomErrorCode::LimitExceeded)) {
            r.fail();
        }
        m.code = static_cast<RoomErrorCode>(code);
        m.message = r.text(RoomLimits::kMaxStringBytes);
        m.properties = r.table();
        result = std::move(m);
        break;
    }
    case EventType::LeftRoom: result = LeftRoomEvent{}; break;
    case EventType::PlayerEntered: result = PlayerEnteredEvent{r.player()}; break;
    case EventType::PlayerLeft: result = PlayerLeftEvent{r.i32()}; break;
    case EventType::PlayerActivity: {
        PlayerActivityEvent m;
        m.actor = r.i32();
        m.inactive = r.boolean();
        result = m;
        break;
    }
    case EventType::MasterChanged: result = MasterChangedEvent{r.i32()}; break;
    case EventType::RoomProperties: {
        RoomPropertiesEvent m;
        m.properties = r.table();
        m.confirmed = r.boolean();
        result = std::move(m);
        break;
    }
    case EventType::PlayerProperties: {
        PlayerPropertiesEvent m;
        m.actor = r.i32();
        m.properties = r.table();
        m.confirmed = r.boolean();
        result = std::move(m);
        break;
    }
    case EventType::RoomAttributes: result = RoomAttributesEvent{r.attributes()}; break;
    case EventType::Rpc: {
        RpcEvent m;
        m.senderActor = r.i32();
        m.viewId = r.i32();
        m.method = r.text(RoomLimits::kMaxNameBytes);
        m.arguments = r.arguments();
        result = std::move(m);
        break;
    }
    // kDisconnectCauseCount must keep step with the enum: at 12 it accepts 0 to 11, and a cause
    // added without raising it would be refused.
    case EventType::Closing: result = ClosingEvent{r.enumeration<DisconnectCause>(kDisconnectCauseCount)}; break;
    case EventType::Pong: result = PongEvent{}; break;
    default: r.fail();
    }
    if (!r.done()) return std::nullopt;
    return result;
}

}  // namespace platform::room
