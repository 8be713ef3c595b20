#include "platform/json/Json.hpp"

#include <charconv>

namespace platform::json {

namespace {

template <class J>
std::optional<J> tryParseAs(std::string_view text)
{
    J value = J::parse(text.begin(), text.end(), nullptr, false);
    if (value.is_discarded()) return std::nullopt;
    return value;
}

template <class J>
J parseAs(std::string_view text)
{
    try {
        return J::parse(text.begin(), text.end());
    } catch (const nlohmann::json::exception& e) {
        // Not only parse errors: a number too large for a double is an out_of_range error.
        throw JsonFormatError(e.what());
    }
}

}  // namespace

std::optional<Json> tryParse(std::string_view text)
{
    return tryParseAs<Json>(text);
}
std::optional<OrderedJson> tryParseOrdered(std::string_view text)
{
    return tryParseAs<OrderedJson>(text);
}
Json parse(std::string_view text)
{
    return parseAs<Json>(text);
}
OrderedJson parseOrdered(std::string_view text)
{
    return parseAs<OrderedJson>(text);
}

std::string writeCompact(const Json& value)
{
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}
std::string writeCompact(const OrderedJson& value)
{
    return value.dump(-1, ' ', false, OrderedJson::error_handler_t::replace);
}
std::string writePretty(const Json& value)
{
    return value.dump(4, ' ', false, Json::error_handler_t::replace);
}
std::string writePretty(const OrderedJson& value)
{
    return value.dump(4, ' ', false, OrderedJson::error_handler_t::replace);
}

double floatValue(float value)
{
    char text[32];
    const auto written = std::to_chars(text, text + sizeof text, value);
    double shortest = value;
    std::from_chars(text, written.ptr, shortest);
    return shortest;
}

}  // namespace platform::json
