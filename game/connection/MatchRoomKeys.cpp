/*
 * Reads typed entries out of a room's property table and converts between board squares and
 * two-character move text. Both readers treat a wrong type like a missing key, so callers need no
 * error path.
 */
#include "game/connection/MatchRoomKeys.hpp"

namespace GameMain::Connection::MatchRoomKeys {

std::optional<std::int32_t> ReadInt(const platform::room::PropertyTable& table, std::string_view key)
{
    const auto found = table.find(key);
    if (found == table.end()) return std::nullopt;
    if (const auto* value = std::get_if<std::int32_t>(&found->second)) return *value;
    return std::nullopt;
}

std::string ReadText(const platform::room::PropertyTable& table, std::string_view key)
{
    const auto found = table.find(key);
    if (found == table.end()) return {};
    if (const auto* value = std::get_if<std::string>(&found->second)) return *value;
    return {};
}

std::vector<int> MoveSquares(std::string_view moveString)
{
    std::vector<int> squares;
    // Takes two characters at a time: "f5d6" gives 5 + 8*4 = 37, then 3 + 8*5 = 43. Comparing i +
    // 1 with the size leaves a lone last character unread and keeps an empty string out of the
    // loop.
    for (std::size_t i = 0; i + 1 < moveString.size(); i += 2) {
        const char letter = moveString[i];
        const char row = moveString[i + 1];
        if (letter < 'a' || letter > 'h' || row < '1' || row > '8') break;
        squares.push_back((letter - 'a') + 8 * (row - '1'));
    }
    return squares;
}

std::string MoveText(int square)
{
    if (square < 0 || square > 63) return {};
    return {static_cast<char>('a' + square % 8), static_cast<char>('1' + square / 8)};
}

}  // namespace GameMain::Connection::MatchRoomKeys
