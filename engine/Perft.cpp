/*
 * Counts move paths by handing the position to the recursion compiled for the chosen kernel.
 * Support is checked first, because AVX2 instructions on a CPU without them would end the program.
 */
#include "Perft.hpp"

#include <stdexcept>

namespace Control::AIModule {

std::uint64_t perft(std::uint64_t me, std::uint64_t en, int depth)
{
    return perft(me, en, depth, bitboard::fastestKernel());
}

std::uint64_t perft(std::uint64_t me, std::uint64_t en, int depth, bitboard::Kernel kernel)
{
    if (!bitboard::supported(kernel)) throw std::invalid_argument("perft: this CPU cannot run that kernel");
#if defined(OSTREL_AVX2_KERNEL)
    if (kernel == bitboard::Kernel::avx2) return detail::perftAvx2(me, en, depth);
#endif
    (void)kernel;
    return detail::perftPortable(me, en, depth);
}

}  // namespace Control::AIModule
