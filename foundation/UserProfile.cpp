/*
 * Builds a player's record from numbers or from text and derives its totals. The text constructor
 * parses its four strings, then delegates to the numeric one, so a bad string costs that one field
 * and raises nothing.
 */
#include "foundation/UserProfile.hpp"

#include <charconv>
#include <cstdint>
#include <limits>
#include <string_view>

namespace GenericUIParts {

namespace {

std::string_view trimmed(std::string_view text)
{
    // Text of blanks alone has no first position and yields an empty view, which parsedOrZero
    // turns into 0.
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

template <class T>
T parsedOrZero(const std::string& text)
{
    std::string_view digits = trimmed(text);
    // std::from_chars accepts a minus sign but no plus sign, so "+12" must lose its first
    // character to read as 12.
    if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
    T value{};
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // std::from_chars stops at the first character it can't use, so the end check makes "12a" give
    // 0 instead of 12.
    if (error != std::errc() || end != digits.data() + digits.size() || digits.empty()) return T{};
    return value;
}

}  // namespace

UserProfile::UserProfile(int winCount, int loseCount, int evenCount, float rate)
    : _winCount(winCount), _loseCount(loseCount), _evenCount(evenCount), _rate(rate)
{}

UserProfile::UserProfile(const std::string& winCount, const std::string& loseCount, const std::string& evenCount,
                         const std::string& rate)
    : UserProfile(parsedOrZero<int>(winCount), parsedOrZero<int>(loseCount), parsedOrZero<int>(evenCount),
                  parsedOrZero<float>(rate))
{}

int UserProfile::battleCount() const
{
    const std::int64_t sum = std::int64_t{_winCount} + _loseCount + _evenCount;
    if (sum > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (sum < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(sum);
}

float UserProfile::winPercent() const
{
    const int battles = battleCount();
    if (battles == 0) return 0.0f;
    return static_cast<float>(_winCount) * 100.0f / static_cast<float>(battles);
}

}  // namespace GenericUIParts
