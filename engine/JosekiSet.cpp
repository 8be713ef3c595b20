/*
 * Joins an entry's text fields with commas and reads decimal integers strictly, telling malformed
 * text apart from numbers that do not fit.
 */
#include "JosekiSet.hpp"

#include <cstdint>
#include <limits>
#include <stdexcept>

namespace Control::AIModule {

std::string JosekiSet::pack() const
{
    return black + "," + white + "," + pos;
}

namespace {
bool isBlank(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}
}  // namespace

int parse_decimal_int(std::string_view text)
{
    std::size_t b = 0, e = text.size();
    while (b < e && isBlank(text[b])) ++b;
    while (e > b && isBlank(text[e - 1])) --e;
    bool negative = false;
    if (b < e && (text[b] == '+' || text[b] == '-')) negative = text[b++] == '-';
    if (b == e) throw std::invalid_argument("not a decimal integer: \"" + std::string(text) + "\"");
    // The limit is a magnitude and depends on the sign: 2147483648 passes after a minus but not
    // without one. Widening before the negation keeps it from overflowing int.
    const std::int64_t limit =
        negative ? -static_cast<std::int64_t>(std::numeric_limits<int>::min()) : std::numeric_limits<int>::max();
    std::int64_t value = 0;
    bool overflow = false;
    for (std::size_t i = b; i < e; ++i) {
        const char c = text[i];
        if (c < '0' || c > '9') throw std::invalid_argument("not a decimal integer: \"" + std::string(text) + "\"");
        // Past the limit the value stops growing, but the scan goes on, so 99999999999x still
        // reports invalid_argument, not out_of_range.
        if (!overflow) {
            value = value * 10 + (c - '0');
            overflow = value > limit;
        }
    }
    if (overflow) throw std::out_of_range("integer beyond int32: \"" + std::string(text) + "\"");
    return static_cast<int>(negative ? -value : value);
}

}  // namespace Control::AIModule
