#pragma once
// The room keys an online match adds to the typed ones of CustomProperty:
// the number of the move in "PC"/"PP" and the whole move string, so a phone
// that missed moves around a drop recovers them; the match's id, shared by
// both phones for the result upload; and who wrote the result in "Win", with
// the moves of that game.

#include "platform/room/RoomTypes.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace GameMain::Connection::MatchRoomKeys {

// int: how many moves are on the board once the move in "PC"/"PP" is applied.
inline constexpr const char* MoveNumber = "PN";
// string: the game's move string up to and including that move.
inline constexpr const char* MoveString = "PS";
// string: the match's id; the first phone to write it wins, both use it.
inline constexpr const char* GameId = "GID";
// string: the player name (uuid) of the phone whose "Win" the room kept.
inline constexpr const char* ResultClaimant = "WBy";
// string: the move string of the game that "Win" ends; unlike "PS", no late move overwrites it.
inline constexpr const char* ResultMoves = "WPS";

// The entry as a 32-bit integer; none when absent or of another type.
std::optional<std::int32_t> ReadInt(const platform::room::PropertyTable& table, std::string_view key);
// The entry as text; empty when absent or of another type.
std::string ReadText(const platform::room::PropertyTable& table, std::string_view key);

// The squares (x + 8y) of a move string, in order; reading stops at the first
// pair that names no square.
std::vector<int> MoveSquares(std::string_view moveString);
// "f5" for square 37; empty outside 0..63.
std::string MoveText(int square);

}  // namespace GameMain::Connection::MatchRoomKeys
