/*
 * Decodes a player status reply and converts it to the app's own UserData. Decoding keeps the
 * statistics as optional text; the numbers are parsed later, when ConvertToUserData calls
 * GetProfile. Malformed statistics therefore surface as FormatError at conversion, not while the
 * JSON is read.
 */
#include "foundation/net/GetUserReceiveData.hpp"

#include <charconv>
#include <cmath>
#include <memory>
#include <string_view>

#include "foundation/FormatError.hpp"

namespace Network::Api {

using platform::json::Json;
using platform::json::readField;

namespace {

// The result is a view into the caller's text, so that text must outlive it.
std::string_view Trimmed(std::string_view text)
{
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return text;
}

std::string_view Unsigned(std::string_view text)
{
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    return text;
}

std::int32_t ParseInt32(const std::optional<std::string>& text, const char* name)
{
    if (!text) throw FormatError(std::string("the profile has no \"") + name + "\"");
    std::string_view digits = Unsigned(Trimmed(*text));
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // The whole text must be consumed and fit the type: "12a" and "2147483648" both raise, whereas
    // " +12 " reads as 12.
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size())
        throw FormatError(std::string("the profile's \"") + name + "\" is not a 32-bit integer");
    return value;
}

float ParseRate(const std::optional<std::string>& text)
{
    if (!text) throw FormatError("the profile has no \"rate\"");
    std::string_view number = Unsigned(Trimmed(*text));
    float value = 0.0f;
    const auto [end, error] =
        std::from_chars(number.data(), number.data() + number.size(), value, std::chars_format::general);
    // std::from_chars accepts "inf" and "nan" as floats, hence the separate finiteness check.
    if (number.empty() || error != std::errc() || end != number.data() + number.size() || !std::isfinite(value))
        throw FormatError("the profile's \"rate\" is not a finite number");
    return value;
}

}  // namespace

::UserData::Profile GetUserReceiveData::UserData::GetProfile() const
{
    // The choice is made once for the whole record. A "profile" with "win" but no "lose" raises
    // instead of borrowing from "rate", and a "profile" without "win" raises when "rate" is
    // absent.
    const std::optional<Profile>& source = profile && profile->win ? profile : rate;
    if (!source) throw FormatError("the reply has neither a \"profile\" nor a \"rate\" object");
    // C++ leaves the order of these argument evaluations open, so with several bad fields the one
    // named in the error isn't fixed.
    return ::UserData::Profile(ParseInt32(source->win, "win"), ParseInt32(source->lose, "lose"),
                               ParseInt32(source->even, "even"), ParseRate(source->rate), -1);
}

::UserData GetUserReceiveData::UserData::ConvertToUserData(const std::optional<std::string>& overrideUuid) const
{
    // An empty uuid in the reply still wins over overrideUuid, since the test is for presence, not
    // content.
    std::string id = uuid ? *uuid : overrideUuid.value_or(std::string());
    return ::UserData(std::move(id), name, std::make_shared<::UserData::Profile>(GetProfile()));
}

void readJson(const Json& in, GetUserReceiveData::UserData::Profile& out)
{
    readField(in, "win", out.win);
    readField(in, "lose", out.lose);
    readField(in, "even", out.even);
    readField(in, "rate", out.rate);
}

// "rate" is an object at this level, but a number held as text inside Profile.
void readJson(const Json& in, GetUserReceiveData::UserData& out)
{
    readField(in, "uuid", out.uuid);
    readField(in, "name", out.name);
    readField(in, "profile", out.profile);
    readField(in, "rate", out.rate);
}

void readJson(const Json& in, GetUserReceiveData& out)
{
    readJson(in, static_cast<ReceiveStatus&>(out));
    readField(in, "data", out.data);
}

}  // namespace Network::Api
