/*
 * Builds unbiased bounded numbers from getrandom: Draw32 fills 32 bits, and UniformBelow redraws
 * until the value fits a whole number of blocks.
 */
#include "foundation/SecureRandom.hpp"

#include <sys/random.h>

#include <cerrno>
#include <limits>
#include <stdexcept>
#include <system_error>

namespace {

std::uint32_t Draw32()
{
    std::uint32_t value = 0;
    auto* bytes = reinterpret_cast<unsigned char*>(&value);
    std::size_t got = 0;
    // A call may return fewer bytes than asked or be interrupted by a signal, so the loop
    // continues from what it has.
    while (got < sizeof value) {
        const ssize_t n = getrandom(bytes + got, sizeof value - got, 0);
        if (n < 0) {
            if (errno == EINTR) continue;
            throw std::system_error(errno, std::generic_category(), "getrandom");
        }
        got += static_cast<std::size_t>(n);
    }
    return value;
}

}  // namespace

std::uint32_t SecureRandom::UniformBelow(std::uint32_t bound)
{
    if (bound == 0) throw std::invalid_argument("SecureRandom::UniformBelow: bound 0");
    // Rejects the top partial block so every residue is equally likely.
    const std::uint32_t limit =
        std::numeric_limits<std::uint32_t>::max() - std::numeric_limits<std::uint32_t>::max() % bound;
    // For bound 36 the limit is 4294967292, so the four values from there up are drawn again.
    for (;;) {
        const std::uint32_t value = Draw32();
        if (value < limit) return value % bound;
    }
}
