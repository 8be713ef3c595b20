#pragma once
// Text that should hold a number (or another fixed format) and does not: raised by
// parsers of outside text where the caller must see the malformed input.
#include <stdexcept>
#include <string>

class FormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
