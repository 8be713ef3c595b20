/*
 * Parses in 64 bits after trimming both ends, so the range can be tested before narrowing to int.
 */
#include "IntegerText.hpp"

#include <cstdint>
#include <limits>
#include <stdexcept>

namespace Control::AIModule {

namespace {
bool blank(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}
}  // namespace

std::optional<int> parseInt32(const std::string& text)
{
    std::size_t i = 0, end = text.size();
    while (i < end && blank(text[i])) ++i;
    while (end > i && blank(text[end - 1])) --end;
    bool negative = false;
    if (i < end && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    if (i == end) return std::nullopt;
    std::int64_t value = 0;
    for (; i < end; ++i) {
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
        value = value * 10 + (text[i] - '0');
        // Testing after each digit keeps long input from overflowing. The extra 1 admits the
        // digits of -2147483648; the check after the sign is applied rejects 2147483648 itself.
        if (value > std::int64_t{std::numeric_limits<int>::max()} + 1) return std::nullopt;
    }
    if (negative) value = -value;
    if (value > std::numeric_limits<int>::max()) return std::nullopt;
    return static_cast<int>(value);
}

int readInt32(const std::string& text)
{
    // Tests whether a number was parsed, not its value, so "0" is returned normally.
    if (const auto value = parseInt32(text)) return *value;
    throw std::invalid_argument("not a 32-bit decimal number: '" + text + "'");
}

}  // namespace Control::AIModule
