/*
 * Checks text fields without changing them. The UTF-8 checks share DecodeOne, which moves pos past
 * one code point or returns -1, so their loops either advance or stop at the first malformed
 * sequence; names and labels also test the decoded code points. Move strings and integers are
 * plain ASCII and skip the decoding.
 */
#include "server/FieldRules.hpp"

#include <charconv>

namespace server {

namespace {

constexpr std::size_t MaxNameUtf16Units = 10;
constexpr std::size_t MaxMoves = 60;

// Decodes one code point at text[pos]; advances pos. Returns -1 for malformed input.
std::int32_t DecodeOne(std::string_view text, std::size_t& pos)
{
    const auto lead = static_cast<unsigned char>(text[pos]);
    std::size_t length = 0;
    std::int32_t cp = 0;
    std::int32_t min = 0;
    if (lead < 0x80) {
        ++pos;
        return lead;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2, cp = lead & 0x1F, min = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, cp = lead & 0x0F, min = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, cp = lead & 0x07, min = 0x10000;
    } else {
        return -1;
    }
    // Callers keep pos below text.size(), so the subtraction cannot wrap; a sequence cut off at
    // the end is refused.
    if (text.size() - pos < length) return -1;
    for (std::size_t i = 1; i < length; ++i) {
        const auto c = static_cast<unsigned char>(text[pos + i]);
        if ((c & 0xC0) != 0x80) return -1;
        cp = (cp << 6) | (c & 0x3F);
    }
    // min refuses overlong forms: the bytes C0 80 decode to 0, below the 0x80 that two bytes must
    // reach.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return -1;
    pos += length;
    return cp;
}

bool IsControl(std::int32_t cp)
{
    return cp < 0x20 || (cp >= 0x7F && cp <= 0x9F);
}

bool IsWhiteSpace(std::int32_t cp)
{
    return cp == 0x20 || (cp >= 0x09 && cp <= 0x0D) || cp == 0x85 || cp == 0xA0 || cp == 0x1680 ||
        (cp >= 0x2000 && cp <= 0x200A) || cp == 0x2028 || cp == 0x2029 || cp == 0x202F || cp == 0x205F || cp == 0x3000;
}

}  // namespace

bool IsValidUtf8(std::string_view text)
{
    for (std::size_t pos = 0; pos < text.size();) {
        if (DecodeOne(text, pos) < 0) return false;
    }
    return true;
}

bool IsValidPlayerName(std::string_view name)
{
    std::size_t units = 0;
    bool onlySpace = true;
    for (std::size_t pos = 0; pos < name.size();) {
        const std::int32_t cp = DecodeOne(name, pos);
        if (cp < 0 || IsControl(cp)) return false;
        // Code points from U+10000 up take a surrogate pair in UTF-16, so five such emoji already
        // fill the ten units.
        units += cp >= 0x10000 ? 2 : 1;
        if (!IsWhiteSpace(cp)) onlySpace = false;
    }
    return units >= 1 && units <= MaxNameUtf16Units && !onlySpace;
}

bool IsValidLabel(std::string_view text, std::size_t maxBytes)
{
    if (text.empty() || text.size() > maxBytes) return false;
    for (std::size_t pos = 0; pos < text.size();) {
        const std::int32_t cp = DecodeOne(text, pos);
        if (cp < 0 || IsControl(cp)) return false;
    }
    return true;
}

bool IsWellFormedMoveString(std::string_view record)
{
    // An empty record passes, as a game without moves. "d3c4" is two moves; the limit of 60 moves
    // is 120 characters.
    if (record.size() % 2 != 0 || record.size() > 2 * MaxMoves) return false;
    for (std::size_t i = 0; i < record.size(); i += 2) {
        if (record[i] < 'a' || record[i] > 'h' || record[i + 1] < '1' || record[i + 1] > '8') return false;
    }
    return true;
}

std::optional<std::int32_t> ParseInt32(std::string_view text)
{
    if (text.empty() || text.front() == '+') return std::nullopt;
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Refuses overflow such as "2147483648" as well as leftovers as in "12a".
    if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace server
