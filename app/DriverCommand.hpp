#pragma once
// One line of the driver's protocol, split into its verb and arguments. Words are
// separated by blanks; the last argument of `type` and the text of `wait text` run to
// the end of the line (a trailing whole number in `wait text` is its time-out).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace app {

struct DriverCommand {
    std::string verb;
    std::vector<std::string> words;  // the arguments split at blanks
    std::string rest;  // everything after the verb, trimmed
};

DriverCommand parseDriverCommand(std::string_view line);

// "a1".."h8" (letter = column, digit = row from the top) or "0".."63" -> square index.
std::optional<int> parseSquare(std::string_view text);
// A whole non-negative number, or none.
std::optional<long long> parseCount(std::string_view text);

}  // namespace app
