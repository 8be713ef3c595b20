/*
 * Holds the two operations on property tables and the text forms of the service's enums. Both
 * table functions give std::monostate its own meaning: merging takes it as a deletion, matching as
 * a demand that the key be absent. Nothing here keeps state, and the returned texts are string
 * literals, which callers need not free.
 */
#include "platform/room/RoomTypes.hpp"

namespace platform::room {

// Keys the change does not name stay as they are. Merging {a: null, b: 2} into {a: 1, c: 3} gives
// {b: 2, c: 3}.
void mergeProperties(PropertyTable& into, const PropertyTable& change)
{
    for (const auto& [key, value] : change) {
        if (std::holds_alternative<std::monostate>(value)) {
            // Erasing an absent key does nothing. Since null is not stored here, an absent key has
            // just one form in a merged table.
            into.erase(key);
        } else {
            into.insert_or_assign(key, value);
        }
    }
}

// Entries of the table that are not expected are ignored, so an empty expected table matches
// everything.
bool propertiesMatch(const PropertyTable& table, const PropertyTable& expected)
{
    for (const auto& [key, value] : expected) {
        auto found = table.find(key);
        if (found == table.end()) {
            if (!std::holds_alternative<std::monostate>(value)) return false;
        } else if (found->second != value) {
            // Variants are equal only when they hold the same type, so the integer 1 does not
            // match true or 1.0f. An expected null fails here against a key that has a value.
            return false;
        }
    }
    return true;
}

const char* toString(ClientState state)
{
    switch (state) {
    case ClientState::Disconnected: return "Disconnected";
    case ClientState::Connecting: return "Connecting";
    case ClientState::Connected: return "Connected";
    case ClientState::JoiningLobby: return "JoiningLobby";
    case ClientState::InLobby: return "InLobby";
    case ClientState::Joining: return "Joining";
    case ClientState::InRoom: return "InRoom";
    case ClientState::Leaving: return "Leaving";
    case ClientState::Disconnecting: return "Disconnecting";
    }
    // Reached only by a number outside the enumerators. With no default in the switch, a compiler
    // can warn about an enumerator that lacks a case.
    return "?";
}

const char* toString(DisconnectCause cause)
{
    switch (cause) {
    case DisconnectCause::ConnectError: return "ConnectError";
    case DisconnectCause::ConnectSecurityError: return "ConnectSecurityError";
    case DisconnectCause::GeneralError: return "GeneralError";
    case DisconnectCause::ReceiveError: return "ReceiveError";
    case DisconnectCause::ClientTimeout: return "ClientTimeout";
    case DisconnectCause::ServerTimeout: return "ServerTimeout";
    case DisconnectCause::ServerUserLimit: return "ServerUserLimit";
    case DisconnectCause::ServerLogic: return "ServerLogic";
    case DisconnectCause::MaxConcurrentUsers: return "MaxConcurrentUsers";
    case DisconnectCause::InvalidRegion: return "InvalidRegion";
    case DisconnectCause::InvalidAuthentication: return "InvalidAuthentication";
    case DisconnectCause::AuthenticationTicketExpired: return "AuthenticationTicketExpired";
    }
    return "?";
}

const char* toString(RoomErrorCode code)
{
    switch (code) {
    case RoomErrorCode::InvalidRequest: return "invalid request";
    case RoomErrorCode::RoomNameTaken: return "a room of that name exists";
    case RoomErrorCode::NoMatchingRoom: return "no open room matches";
    case RoomErrorCode::RoomNotFound: return "the room does not exist";
    case RoomErrorCode::RejoinRefused: return "the player's place is gone";
    case RoomErrorCode::PropertiesMismatch: return "expected properties did not match";
    case RoomErrorCode::LimitExceeded: return "a size limit was exceeded";
    }
    return "?";
}

}  // namespace platform::room
