/*
 * Converts between the app's and the server's gender numbers, which lie 2 apart, after a range
 * check.
 */
#include "foundation/GenderHelper.hpp"

#include "foundation/ArgumentErrors.hpp"

GenderApiVariety GenderHelper::ToGenderInServer(Gender value)
{
    const auto number = static_cast<std::int32_t>(value);
    // A cast can put any 32-bit number in the enum. Valid ones map -1 to 1, 0 to 2 and 1 to 3.
    if (number < -1 || number > 1) throw ArgumentOutOfRangeError("value", number);
    return static_cast<GenderApiVariety>(number + 2);
}

Gender GenderHelper::ToGenderInClient(GenderApiVariety value)
{
    const auto number = static_cast<std::int32_t>(value);
    if (number < 1 || number > 3) throw ArgumentOutOfRangeError("value", number);
    return static_cast<Gender>(number - 2);
}
