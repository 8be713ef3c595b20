// The engine's hot searches compiled for AVX2 CPUs, whatever the build targets; they run
// only when the CPU has AVX2 (bitboard::fastestKernel). Every header is included before
// the AVX2 mark so that nothing outside these searches is compiled for AVX2.

#include "engine/BitBoard.hpp"

#if defined(OSTREL_AVX2_KERNEL)

#include "engine/NegaScoutCore.hpp"
#include "engine/Perft.hpp"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <stdexcept>

OSTREL_AVX2_BEGIN
#include "engine/NegaScoutSearch.inl"
#include "engine/PerftSearch.inl"
OSTREL_AVX2_END

namespace Control::AIModule {

using bitboard::Avx2Kernel;

std::uint64_t detail::perftAvx2(std::uint64_t me, std::uint64_t en, int depth)
{
    return perftOn<Avx2Kernel>(me, en, depth, false);
}

template RootList NegaScoutCore::_rootSearchOn<Avx2Kernel>(int, const RootList&);
template int NegaScoutCore::_negaSearchOn<Avx2Kernel>(int, int, int, std::uint64_t, std::uint64_t, std::uint64_t, bool);

}  // namespace Control::AIModule

#endif
