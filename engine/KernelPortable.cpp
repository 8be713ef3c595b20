// The engine's hot searches compiled for the portable kernel.

#include "engine/NegaScoutSearch.inl"
#include "engine/PerftSearch.inl"

namespace Control::AIModule {

using bitboard::PortableKernel;

std::uint64_t detail::perftPortable(std::uint64_t me, std::uint64_t en, int depth)
{
    return perftOn<PortableKernel>(me, en, depth, false);
}

// Explicit instantiation emits these member templates here. NegaScoutCore.cpp calls them with only
// their declarations in view, so linking would fail without these two definitions.
template RootList NegaScoutCore::_rootSearchOn<PortableKernel>(int, const RootList&);
template int NegaScoutCore::_negaSearchOn<PortableKernel>(int, int, int, std::uint64_t, std::uint64_t, std::uint64_t,
                                                          bool);

}  // namespace Control::AIModule
