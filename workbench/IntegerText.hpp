#pragma once
// Decimal int32 text as the workbench reads it from people and peers: blanks
// around the number and a sign are allowed, nothing else, and the value must
// fit in 32 bits.

#include <optional>
#include <string>

namespace Control::AIModule {

// The number, or nothing when the text is not one.
std::optional<int> parseInt32(const std::string& text);
// The number; std::invalid_argument when the text is not one.
int readInt32(const std::string& text);

}  // namespace Control::AIModule
