#pragma once

// The rules that form fields must pass before anything is stored. Pure functions over text.

#include <cstdint>
#include <optional>
#include <string_view>

namespace server {

// True when text is well-formed UTF-8 (no overlong forms, surrogates or values past U+10FFFF).
bool IsValidUtf8(std::string_view text);

// A player's name: 1 to 10 UTF-16 code units, not only white space, no control characters.
bool IsValidPlayerName(std::string_view name);

// A short label such as an OS name: 1 to maxBytes bytes of UTF-8 without control characters.
bool IsValidLabel(std::string_view text, std::size_t maxBytes);

// A game's move string: pairs of a column letter a-h and a row digit 1-8, at most 60 moves.
bool IsWellFormedMoveString(std::string_view record);

// A decimal 32-bit integer: an optional '-' and digits only, nothing around them.
std::optional<std::int32_t> ParseInt32(std::string_view text);

}  // namespace server
