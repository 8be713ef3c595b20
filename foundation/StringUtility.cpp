/*
 * Makes random passwords and filters typed characters, keeping no state.
 */
#include "foundation/StringUtility.hpp"

#include <string_view>

#include "foundation/SecureRandom.hpp"

std::string StringUtility::GeneratePassword(int length)
{
    if (length <= 0) return {};
    const std::string_view alphabet = PasswordCharacters;
    std::string password;
    password.reserve(static_cast<std::size_t>(length));
    for (int i = 0; i < length; ++i)
        password.push_back(alphabet[SecureRandom::UniformBelow(static_cast<std::uint32_t>(alphabet.size()))]);
    return password;
}

std::string StringUtility::GenerateRecoveryPassword()
{
    // The +1 includes the maximum: 15 - 8 + 1 is 8, so the draw adds 0 to 7 and lengths run from 8
    // to 15.
    const auto span = static_cast<std::uint32_t>(RecoveryPasswordMaxLength - RecoveryPasswordMinLength + 1);
    return GeneratePassword(RecoveryPasswordMinLength + static_cast<int>(SecureRandom::UniformBelow(span)));
}

char16_t StringUtility::ValidatePictureString(const std::u16string& /*text*/, int /*charIndex*/, char16_t addedChar)
{
    // Judged from the unit alone, so both halves of a pair are dropped.
    const bool surrogate = addedChar >= 0xD800 && addedChar <= 0xDFFF;
    return surrogate ? u'\0' : addedChar;
}
