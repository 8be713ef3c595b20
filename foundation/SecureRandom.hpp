#pragma once
// Draws from the operating system's secure random source, for credentials. There is
// no fallback to a weaker generator: a source that fails raises std::system_error.
#include <cstdint>

class SecureRandom {
public:
    // Uniform in [0, bound); bound must be at least 1.
    static std::uint32_t UniformBelow(std::uint32_t bound);
};
