#pragma once
// The search modules' transposition table: 2^18 always-replace slots keyed by
// Zobrist hashing. Entries are updated in place, so the search holds a pointer
// to its slot across deeper searches (which may since have reused the slot).

#include "Random.hpp"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>

namespace Control::AIModule {

struct alignas(64) Hash {
    std::uint64_t black = 0;
    std::uint64_t white = 0;
    std::int32_t alpha = -1073741824;
    std::int32_t beta = 1073741824;
    std::uint64_t next_black = 0;
    std::uint64_t next_white = 0;
    std::uint64_t second_black = 0;
    std::uint64_t second_white = 0;
    std::int32_t depth = -1;

    bool operator==(const Hash&) const = default;
};
static_assert(sizeof(Hash) == 64);

class HashManager {
public:
    static constexpr int HASH_SIZE = 262144;
    static constexpr std::uint32_t HASH_MASK = 262143;
    static constexpr int INTEGER_MAX = 1073741824;
    static constexpr int INTEGER_MIN = -1073741824;

    explicit HashManager(std::optional<std::uint64_t> seed = std::nullopt);

    void reset();
    void HashInitialize(std::optional<std::uint64_t> seed = std::nullopt);

    std::uint64_t _getHash(std::uint64_t black, std::uint64_t white) const
    {
        white &= ~black;  // a square in both counts as black
        std::uint64_t key = 0;
        for (int b = 0; b < 8; ++b) {
            key ^= _byteBlack[b][(black >> (8 * b)) & 0xFF];
            key ^= _byteWhite[b][(white >> (8 * b)) & 0xFF];
        }
        return key;
    }
    Hash& Get(std::uint64_t black, std::uint64_t white) { return _hashs[_getHash(black, white) & HASH_MASK]; }
    const Hash& slot(std::size_t i) const { return _hashs[i]; }
    Hash& slot(std::size_t i) { return _hashs[i]; }

    static void Set(Hash& hash, int alpha, int beta, int depth);
    static void Set(Hash& hash, std::uint64_t n_black, std::uint64_t n_white, int alpha, int beta, int depth);
    void Set(std::uint64_t black, std::uint64_t white, std::uint64_t n_black, std::uint64_t n_white, int alpha,
             int beta, int depth);

    const std::array<std::uint64_t, 64>& zoblist_black() const { return _zoblist_black; }
    const std::array<std::uint64_t, 64>& zoblist_white() const { return _zoblist_white; }

private:
    std::array<std::uint64_t, 64> _zoblist_black{};
    std::array<std::uint64_t, 64> _zoblist_white{};
    // Byte tables of the keys: a key is 16 lookups instead of a walk over 64 squares.
    std::array<std::array<std::uint64_t, 256>, 8> _byteBlack{};
    std::array<std::array<std::uint64_t, 256>, 8> _byteWhite{};
    std::unique_ptr<Hash[]> _hashs;
};

}  // namespace Control::AIModule
