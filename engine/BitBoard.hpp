#pragma once
// The move-generation and flip kernel: every engine class goes through these
// few functions, so a faster variant drops in here without touching a search.
// Square i is bit i; row i >> 3, column i & 7.

#include <array>
#include <bit>
#include <cstdint>

namespace Control::AIModule::bitboard {

inline constexpr std::uint64_t NOT_COLUMN_0 = 0xFEFEFEFEFEFEFEFEULL;
inline constexpr std::uint64_t NOT_COLUMN_7 = 0x7F7F7F7F7F7F7F7FULL;

inline int popcount(std::uint64_t b) { return std::popcount(b); }

// Legal-move mask of the side whose discs are p against o.
inline std::uint64_t legalMoves(std::uint64_t p, std::uint64_t o)
{
    const std::uint64_t empty = ~(p | o);
    const std::uint64_t oh = o & 0x7E7E7E7E7E7E7E7EULL;  // horizontal and diagonal runs never wrap
    std::uint64_t moves = 0;

    auto scan = [&](std::uint64_t mask, int s) {
        std::uint64_t fl = mask & (p << s);
        std::uint64_t fr = mask & (p >> s);
        fl |= mask & (fl << s);
        fr |= mask & (fr >> s);
        const std::uint64_t pl = mask & (mask << s);
        const std::uint64_t pr = mask & (mask >> s);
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
    return moves & empty;
}

namespace detail {

// Rays from each square, excluding the square itself. Index 0..3 run toward
// higher bits (+1, +7, +8, +9), 4..7 toward lower bits (-1, -7, -8, -9).
struct Rays {
    std::array<std::array<std::uint64_t, 8>, 64> ray{};
    constexpr Rays()
    {
        constexpr int dr[8] = {0, 1, 1, 1, 0, -1, -1, -1};
        constexpr int dc[8] = {1, -1, 0, 1, -1, 1, 0, -1};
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

// Discs of o that a disc of p placed on sq flips (sq must be empty).
inline std::uint64_t flips(std::uint64_t p, std::uint64_t o, int sq)
{
    const auto& ray = detail::RAYS.ray[sq];
    std::uint64_t f = 0;
    for (int d = 0; d < 4; ++d) {
        const std::uint64_t m = ray[d];
        const std::uint64_t stop = ~o & m;  // first square on the ray that is not the opponent's
        const std::uint64_t first = stop & (0 - stop);
        f |= (first & p) ? (first - 1) & m : 0;
    }
    for (int d = 4; d < 8; ++d) {
        const std::uint64_t m = ray[d];
        const std::uint64_t stop = ~o & m;
        if (stop) {
            const std::uint64_t first = std::uint64_t{1} << (63 - std::countl_zero(stop));
            f |= (first & p) ? m & ~((first << 1) - 1) : 0;
        }
    }
    return f;
}

}  // namespace Control::AIModule::bitboard
