#pragma once
// One opening-book entry, kept as the text the book files hold, so a rewrite
// gives back exactly the bytes that were read.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace Control::AIModule {

struct JosekiSet {
    std::string black;  // discs of the side to move, 16 lowercase hex digits
    std::string white;  // discs of the opponent
    std::string pos;  // square of the book move, decimal

    std::string pack() const;

    bool operator==(const JosekiSet&) const = default;
};

// A decimal int32: optional blanks around, an optional sign, digits only.
// Throws std::invalid_argument for any other text, std::out_of_range beyond int32.
int parse_decimal_int(std::string_view text);

}  // namespace Control::AIModule

template <>
struct std::hash<Control::AIModule::JosekiSet> {
    std::size_t operator()(const Control::AIModule::JosekiSet& s) const noexcept
    {
        const std::hash<std::string> h;
        return h(s.black) ^ h(s.white) ^ h(s.pos);
    }
};
