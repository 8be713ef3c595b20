#pragma once
// The move-generation and flip kernel: every engine class goes through these
// few functions, so a faster variant drops in here without touching a search.
// Square i is bit i; row i >> 3, column i & 7.

#include <array>
#include <bit>
#include <cstdint>
#include <string>

namespace Control::AIModule::bitboard {

inline int popcount(std::uint64_t b)
{
    return std::popcount(b);
}

namespace detail {

// Rays from each square, excluding the square itself: [square][0..3] toward
// higher bits (+1, +8, +7, +9), [square][4..7] toward lower bits (-1, -8, -7, -9).
struct Rays {
    std::array<std::array<std::uint64_t, 8>, 64> ray{};
    constexpr Rays()
    {
        constexpr int dr[8] = {0, 1, 1, 1, 0, -1, -1, -1};
        constexpr int dc[8] = {1, 0, -1, 1, -1, 0, 1, -1};
        for (int sq = 0; sq < 64; ++sq) {
            for (int d = 0; d < 8; ++d) {
                std::uint64_t m = 0;
                int r = (sq >> 3) + dr[d], c = (sq & 7) + dc[d];
                while (r >= 0 && r < 8 && c >= 0 && c < 8) {
                    m |= std::uint64_t{1} << (r * 8 + c);
                    r += dr[d];
                    c += dc[d];
                }
                ray[sq][d] = m;
            }
        }
    }
};
inline constexpr Rays RAYS{};

}  // namespace detail

// The portable kernel: plain 64-bit shifts, any x86-64 or other target.
namespace portable {

inline std::uint64_t legalMoves(std::uint64_t p, std::uint64_t o)
{
    const std::uint64_t oh = o & 0x7E7E7E7E7E7E7E7EULL;  // runs across columns never wrap a row
    std::uint64_t moves = 0;
    auto scan = [&](std::uint64_t mask, int s) {
        std::uint64_t fl = mask & (p << s), fr = mask & (p >> s);
        fl |= mask & (fl << s);
        fr |= mask & (fr >> s);
        const std::uint64_t pl = mask & (mask << s), pr = mask & (mask >> s);
        fl |= pl & (fl << (2 * s));
        fr |= pr & (fr >> (2 * s));
        fl |= pl & (fl << (2 * s));
        fr |= pr & (fr >> (2 * s));
        moves |= (fl << s) | (fr >> s);
    };
    scan(oh, 1);
    scan(o, 8);
    scan(oh, 7);
    scan(oh, 9);
    return moves & ~(p | o);
}

inline std::uint64_t flips(std::uint64_t p, std::uint64_t o, int sq)
{
    const auto& ray = detail::RAYS.ray[sq];
    std::uint64_t f = 0;
    for (int d = 0; d < 4; ++d) {
        const std::uint64_t stop = ~o & ray[d];  // first non-o square: the lowest set bit
        const std::uint64_t first = stop & (0 - stop);
        f |= (first & p) ? (first - 1) & ray[d] : 0;
    }
    for (int d = 4; d < 8; ++d) {
        const std::uint64_t stop = ~o & ray[d];  // here the highest set bit
        if (stop) {
            const std::uint64_t first = std::uint64_t{1} << (63 - std::countl_zero(stop));
            f |= (first & p) ? ray[d] & ~((first << 1) - 1) : 0;
        }
    }
    return f;
}

}  // namespace portable

#if defined(__x86_64__) && defined(__GNUC__)
#define OSTREL_AVX2_KERNEL 1
// Code between these two marks is compiled for AVX2 CPUs whatever the build targets; it
// runs only when the CPU has them (see Kernel). Headers it uses are included before it,
// so their inline functions stay portable wherever the linker keeps them.
#if defined(__clang__)
#define OSTREL_AVX2_BEGIN \
    _Pragma("clang attribute push(__attribute__((target(\"avx2,bmi,bmi2,popcnt\"))), apply_to = function)")
#define OSTREL_AVX2_END _Pragma("clang attribute pop")
#else
#define OSTREL_AVX2_BEGIN _Pragma("GCC push_options") _Pragma("GCC target(\"avx2,bmi,bmi2,popcnt\")")
#define OSTREL_AVX2_END _Pragma("GCC pop_options")
#endif
#endif

#if defined(OSTREL_AVX2_KERNEL)
OSTREL_AVX2_BEGIN
// Four directions per instruction.
namespace avx2 {

namespace detail {
using Lanes = std::uint64_t __attribute__((vector_size(32)));
inline constexpr Lanes SHIFTS = {1, 8, 7, 9};
inline std::uint64_t orLanes(Lanes v)
{
    return v[0] | v[1] | v[2] | v[3];
}

// Per direction, the squares from which p brackets a run of o (not yet masked to empty squares).
inline Lanes movesByDirection(std::uint64_t p, std::uint64_t o)
{
    const std::uint64_t oh = o & 0x7E7E7E7E7E7E7E7EULL;  // runs across columns never wrap a row
    const Lanes mask = {oh, o, oh, oh};
    const Lanes s = SHIFTS, s2 = s * 2;
    const Lanes pp = {p, p, p, p};
    Lanes fl = mask & (pp << s), fr = mask & (pp >> s);
    fl |= mask & (fl << s);
    fr |= mask & (fr >> s);
    const Lanes pl = mask & (mask << s), pr = mask & (mask >> s);
    fl |= pl & (fl << s2);
    fr |= pr & (fr >> s2);
    fl |= pl & (fl << s2);
    fr |= pr & (fr >> s2);
    return (fl << s) | (fr >> s);
}
}  // namespace detail

inline std::uint64_t legalMoves(std::uint64_t p, std::uint64_t o)
{
    return detail::orLanes(detail::movesByDirection(p, o)) & ~(p | o);
}

inline std::uint64_t flips(std::uint64_t p, std::uint64_t o, int sq)
{
    using Lanes = detail::Lanes;
    const auto& ray = bitboard::detail::RAYS.ray[sq];
    const Lanes pp = {p, p, p, p};
    const Lanes zero = {0, 0, 0, 0};
    // Toward higher bits: the first square on the ray that is not o is its lowest set bit.
    const Lanes up = {ray[0], ray[1], ray[2], ray[3]};
    Lanes stop = ~Lanes{o, o, o, o} & up;
    Lanes first = stop & (zero - stop);
    Lanes f = ((first - 1) & up) & ((first & pp) != 0);
    // Toward lower bits it is the highest set bit, isolated by smearing downward.
    const Lanes down = {ray[4], ray[5], ray[6], ray[7]};
    stop = ~Lanes{o, o, o, o} & down;
    Lanes h = stop;
    h |= h >> 1;
    h |= h >> 2;
    h |= h >> 4;
    h |= h >> 8;
    h |= h >> 16;
    h |= h >> 32;
    first = h ^ (h >> 1);
    f |= (down & ~h) & ((first & pp) != 0);
    return detail::orLanes(f);
}

// Both sides' masks with one shared reduction of the lanes.
inline void legalMovesBoth(std::uint64_t p, std::uint64_t o, std::uint64_t& pm, std::uint64_t& om)
{
    using Half = std::uint64_t __attribute__((vector_size(16)));
    auto side = [](std::uint64_t me, std::uint64_t en) {
        const detail::Lanes r = detail::movesByDirection(me, en);
        return Half{r[0], r[1]} | Half{r[2], r[3]};
    };
    const Half a = side(p, o), b = side(o, p);
    const Half lo = __builtin_shufflevector(a, b, 0, 2), hi = __builtin_shufflevector(a, b, 1, 3);
    const Half both = lo | hi;
    const std::uint64_t empty = ~(p | o);
    pm = both[0] & empty;
    om = both[1] & empty;
}

}  // namespace avx2
OSTREL_AVX2_END
#endif

// The kernel a search runs on. Both give identical results; the AVX2 one needs a CPU
// with AVX2, BMI1/2 and POPCNT and is chosen at start-up when the CPU has them.
enum class Kernel { portable, avx2 };

bool supported(Kernel kernel);
// The fastest kernel this CPU runs, found once.
Kernel fastestKernel();
const char* kernelName(Kernel kernel);
// "portable", "avx2" or "auto" (the fastest); throws std::invalid_argument for
// another name or a kernel this CPU cannot run.
Kernel kernelNamed(const std::string& name);

// Kernel policies for code compiled once per kernel (perft, the node search).
struct PortableKernel {
    static constexpr Kernel kind = Kernel::portable;
    static std::uint64_t legalMoves(std::uint64_t p, std::uint64_t o) { return portable::legalMoves(p, o); }
    static void legalMovesBoth(std::uint64_t p, std::uint64_t o, std::uint64_t& pm, std::uint64_t& om)
    {
        pm = portable::legalMoves(p, o);
        om = portable::legalMoves(o, p);
    }
    static std::uint64_t flips(std::uint64_t p, std::uint64_t o, int sq) { return portable::flips(p, o, sq); }
};

#if defined(OSTREL_AVX2_KERNEL)
OSTREL_AVX2_BEGIN
struct Avx2Kernel {
    static constexpr Kernel kind = Kernel::avx2;
    static std::uint64_t legalMoves(std::uint64_t p, std::uint64_t o) { return avx2::legalMoves(p, o); }
    static void legalMovesBoth(std::uint64_t p, std::uint64_t o, std::uint64_t& pm, std::uint64_t& om)
    {
        avx2::legalMovesBoth(p, o, pm, om);
    }
    static std::uint64_t flips(std::uint64_t p, std::uint64_t o, int sq) { return avx2::flips(p, o, sq); }
};
OSTREL_AVX2_END
#endif

// The functions below serve code outside the hot loops: the kernel the build targets.
// Legal-move mask of the side whose discs are p against o.
inline std::uint64_t legalMoves(std::uint64_t p, std::uint64_t o)
{
#if defined(__AVX2__)
    return avx2::legalMoves(p, o);
#else
    return portable::legalMoves(p, o);
#endif
}

// The masks of both sides of one position.
inline void legalMovesBoth(std::uint64_t p, std::uint64_t o, std::uint64_t& pm, std::uint64_t& om)
{
#if defined(__AVX2__)
    avx2::legalMovesBoth(p, o, pm, om);
#else
    pm = portable::legalMoves(p, o);
    om = portable::legalMoves(o, p);
#endif
}

// Discs of o that a disc of p placed on the empty square sq flips.
inline std::uint64_t flips(std::uint64_t p, std::uint64_t o, int sq)
{
#if defined(__AVX2__)
    return avx2::flips(p, o, sq);
#else
    return portable::flips(p, o, sq);
#endif
}

}  // namespace Control::AIModule::bitboard
