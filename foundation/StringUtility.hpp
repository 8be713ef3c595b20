#pragma once
// Recovery passwords and the name-input filter. A recovery password is a credential
// that obtains new tokens, so both its characters and its length come from the OS's
// secure random source, never from a clock-seeded generator.
#include <string>

class StringUtility {
public:
    static constexpr const char* PasswordCharacters = "0123456789abcdefghijklmnopqrstuvwxyz";
    static constexpr int RecoveryPasswordMinLength = 8;
    static constexpr int RecoveryPasswordMaxLength = 15;

    // length characters of PasswordCharacters, each drawn independently; "" for 0 or less.
    static std::string GeneratePassword(int length);
    // A recovery password of RecoveryPasswordMinLength to RecoveryPasswordMaxLength characters.
    static std::string GenerateRecoveryPassword();

    // The name fields' per-unit hook: a UTF-16 surrogate (half of an emoji and of every
    // other character beyond the Basic Multilingual Plane) becomes 0, which drops it;
    // everything else passes unchanged.
    static char16_t ValidatePictureString(const std::u16string& text, int charIndex, char16_t addedChar);
};
