/*
 * Splits one protocol line into verb, rest and words, and reads counts and board squares from
 * single words. Splitting accepts every line: a blank one gives an empty verb and no words.
 * parseSquare falls back on parseCount for the numeric form, and both answer bad text with
 * nullopt.
 */
#include "app/DriverCommand.hpp"

#include <charconv>

namespace app {

namespace {
bool blank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

std::string_view trim(std::string_view text)
{
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return text;
}
}  // namespace

DriverCommand parseDriverCommand(std::string_view line)
{
    DriverCommand command;
    std::string_view text = trim(line);
    std::size_t i = 0;
    while (i < text.size() && !blank(text[i])) ++i;
    command.verb = std::string(text.substr(0, i));
    command.rest = std::string(trim(text.substr(i)));
    // Views command.rest, so that string must stay unchanged while the words are cut from it.
    std::string_view args = command.rest;
    while (!args.empty()) {
        std::size_t end = 0;
        while (end < args.size() && !blank(args[end])) ++end;
        command.words.emplace_back(args.substr(0, end));
        args = trim(args.substr(end));
    }
    return command;
}

std::optional<long long> parseCount(std::string_view text)
{
    long long value = 0;
    const auto* end = text.data() + text.size();
    const auto [ptr, error] = std::from_chars(text.data(), end, value);
    // The ptr check refuses trailing text such as "12x"; a number too big for long long comes back
    // as an error.
    if (text.empty() || error != std::errc() || ptr != end || value < 0) return std::nullopt;
    return value;
}

std::optional<int> parseSquare(std::string_view text)
{
    // "c4" gives 2 + 8 * 3 = 26.
    if (text.size() == 2 && text[0] >= 'a' && text[0] <= 'h' && text[1] >= '1' && text[1] <= '8')
        return (text[0] - 'a') + 8 * (text[1] - '1');
    if (text.size() == 2 && text[0] >= 'A' && text[0] <= 'H' && text[1] >= '1' && text[1] <= '8')
        return (text[0] - 'A') + 8 * (text[1] - '1');
    if (auto n = parseCount(text); n && *n <= 63) return static_cast<int>(*n);
    return std::nullopt;
}

}  // namespace app
