/*
 * Keeps search results in a fixed array of slots, addressed by the low 18 bits of a key built from
 * random numbers per square and colour. The byte tables must be rebuilt whenever those numbers
 * change, which is why both are filled in one method. Storing either refreshes the slot of the
 * same position or takes it over.
 */
#include "HashManager.hpp"

#include <algorithm>

namespace Control::AIModule {

HashManager::HashManager(std::optional<std::uint64_t> seed) : _hashs(new Hash[HASH_SIZE])
{
    reset();
    HashInitialize(seed);
}

void HashManager::reset()
{
    std::fill_n(_hashs.get(), HASH_SIZE, Hash{});
}

void HashManager::HashInitialize(std::optional<std::uint64_t> seed)
{
    // Eight random bytes read little-endian are one 64-bit draw; black and white alternate.
    Random rand(seed);
    for (int i = 0; i < 64; ++i) {
        _zoblist_black[i] = rand.nextU64();
        _zoblist_white[i] = rand.nextU64();
    }
    // Entry v combines the keys of its set bits: v = 3 in byte 1 is square 8 xor square 9.
    for (int b = 0; b < 8; ++b) {
        for (int v = 0; v < 256; ++v) {
            std::uint64_t kb = 0, kw = 0;
            for (int bit = 0; bit < 8; ++bit) {
                if (v & (1 << bit)) {
                    kb ^= _zoblist_black[8 * b + bit];
                    kw ^= _zoblist_white[8 * b + bit];
                }
            }
            _byteBlack[b][v] = kb;
            _byteWhite[b][v] = kw;
        }
    }
}

void HashManager::Set(Hash& hash, int alpha, int beta, int depth)
{
    hash.alpha = alpha;
    hash.beta = beta;
    hash.depth = depth;
}

void HashManager::Set(Hash& hash, std::uint64_t n_black, std::uint64_t n_white, int alpha, int beta, int depth)
{
    Set(hash, alpha, beta, depth);
    // A new best move pushes the old one into second place; storing the same move again leaves
    // both as they are.
    if (n_black != hash.next_black || n_white != hash.next_white) {
        hash.second_black = hash.next_black;
        hash.second_white = hash.next_white;
        hash.next_black = n_black;
        hash.next_white = n_white;
    }
}

void HashManager::Set(std::uint64_t black, std::uint64_t white, std::uint64_t n_black, std::uint64_t n_white, int alpha,
                      int beta, int depth)
{
    Hash& hash = Get(black, white);
    // Different positions can share a slot, so the full boards are compared before the old moves
    // are kept.
    if (hash.black == black && hash.white == white) {
        Set(hash, n_black, n_white, alpha, beta, depth);
        return;
    }
    hash.black = black;
    hash.white = white;
    hash.alpha = alpha;
    hash.beta = beta;
    hash.depth = depth;
    hash.next_black = n_black;
    hash.next_white = n_white;
    hash.second_black = 0;
    hash.second_white = 0;
}

}  // namespace Control::AIModule
