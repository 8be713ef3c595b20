#pragma once
// Text is UTF-8 everywhere but in input fields, whose lengths and validation
// work in UTF-16 code units. Malformed UTF-8 and lone surrogates become U+FFFD.

#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

std::u16string toUtf16(std::string_view utf8);
std::string toUtf8(std::u16string_view utf16);
// The UTF-16 length of a UTF-8 text.
std::size_t utf16Length(std::string_view utf8);
// The code point at text[i], advancing i; malformed input gives U+FFFD for one byte.
char32_t decodeUtf8(std::string_view text, std::size_t& i);
void appendUtf8(std::string& out, char32_t cp);

inline bool isHighSurrogate(char16_t unit)
{
    return unit >= 0xD800 && unit <= 0xDBFF;
}
inline bool isLowSurrogate(char16_t unit)
{
    return unit >= 0xDC00 && unit <= 0xDFFF;
}
inline bool isSurrogate(char16_t unit)
{
    return unit >= 0xD800 && unit <= 0xDFFF;
}

}  // namespace platform
