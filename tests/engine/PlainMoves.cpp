/*
 * Generates moves, flips discs and scores positions on 64-bit boards by stepping from square to
 * square, where bit s is row s >> 3, column s & 7. canSetFlag records for both sides which empty
 * squares capture along which direction, and setCandNode takes one side's eight masks back as iway
 * to flip only along those directions, while setCandRoot lets fullFlip try all eight. Both then
 * call canSetFlag on the changed boards, so a search has the next position's moves at once. No
 * state is kept between calls: results go into the caller's boards and arrays.
 */
#include "PlainMoves.hpp"

#include "engine/WeightTables.hpp"

namespace reference {

namespace {

// Direction k: (row step, column step), from the empty square toward the captured discs.
constexpr int DR[8] = {-1, 0, 1, 1, 0, -1, -1, 1};
// Paired with DR by index, which is also the index into way: k = 3 steps (1, 1), so from square 0
// it visits 9, 18, 27.
constexpr int DC[8] = {-1, -1, -1, 1, 1, 1, 0, 0};

// Callers test inside first: column 8 would read the next row's first square, and a negative shift
// is undefined.
bool has(std::uint64_t b, int r, int c)
{
    return (b >> (8 * r + c)) & 1U;
}
bool inside(int r, int c)
{
    return r >= 0 && r < 8 && c >= 0 && c < 8;
}

// Whether me playing (r, c) captures along direction k.
bool captures(std::uint64_t me, std::uint64_t en, int r, int c, int k)
{
    int rr = r + DR[k], cc = c + DC[k];
    // Without this check an own disc right next to the square would count as the end of an empty
    // run.
    if (!inside(rr, cc) || !has(en, rr, cc)) return false;
    while (inside(rr, cc) && has(en, rr, cc)) {
        rr += DR[k];
        cc += DC[k];
    }
    return inside(rr, cc) && has(me, rr, cc);
}

}  // namespace

int PlainMoves::pop(std::uint64_t b)
{
    int n = 0;
    for (int i = 0; i < 64; ++i) n += static_cast<int>((b >> i) & 1U);
    return n;
}

// Gives -1 unless exactly one bit is set, so the callers that split the result into row and column
// need a single-square spos.
int PlainMoves::sq(std::uint64_t bit)
{
    for (int i = 0; i < 64; ++i)
        if (bit == (std::uint64_t{1} << i)) return i;
    return -1;
}

std::int32_t PlainMoves::orderKey(int k, int score)
{
    // A multiple of 64 leaves the low six bits alone, even when negative or wrapped: k = 5, score
    // = -3 gives -187, and -187 & 63 is 5 again. Unsigned arithmetic keeps the overflow defined.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(k) + 64U * static_cast<std::uint32_t>(score));
}

RootList PlainMoves::rootList(std::uint64_t moves)
{
    RootList l;
    for (int s = 0; s < 64; ++s)
        if ((moves >> s) & 1U) l.add({std::uint64_t{1} << s, 0});
    return l;
}

void PlainMoves::canSetFlag(std::uint64_t me, std::uint64_t en, std::uint64_t* next, std::uint64_t* way)
{
    // The masks are built up with |=, so whatever the caller's array held must go first.
    for (int k = 0; k < 16; ++k) way[k] = 0;
    for (int r = 0; r < 8; ++r) {
        for (int c = 0; c < 8; ++c) {
            if (has(me | en, r, c)) continue;
            const std::uint64_t bit = std::uint64_t{1} << (8 * r + c);
            for (int k = 0; k < 8; ++k) {
                if (captures(me, en, r, c, k)) way[k] |= bit;
                if (captures(en, me, r, c, k)) way[8 + k] |= bit;
            }
        }
    }
    next[0] = next[1] = 0;
    for (int k = 0; k < 8; ++k) {
        next[0] |= way[k];
        next[1] |= way[8 + k];
    }
}

std::uint64_t PlainMoves::fullFlip(std::uint64_t me, std::uint64_t en, std::uint64_t spos)
{
    const int s = sq(spos), r = s >> 3, c = s & 7;
    std::uint64_t f = 0;
    for (int k = 0; k < 8; ++k) {
        std::uint64_t run = 0;
        int rr = r + DR[k], cc = c + DC[k];
        while (inside(rr, cc) && has(en, rr, cc)) {
            run |= std::uint64_t{1} << (8 * rr + cc);
            rr += DR[k];
            cc += DC[k];
        }
        // A run counts only if an own disc closes it; one that ends at the edge or an empty square
        // is dropped.
        if (inside(rr, cc) && has(me, rr, cc)) f |= run;
    }
    return f;
}

bool PlainMoves::setCandRoot(std::uint64_t& me, std::uint64_t& en, std::uint64_t spos, std::uint64_t* next,
                             std::uint64_t* way)
{
    const std::uint64_t f = fullFlip(me, en, spos);
    me |= f | spos;
    en &= ~f;
    canSetFlag(me, en, next, way);
    return next[0] != 0 || next[1] != 0;
}

bool PlainMoves::setCandNode(std::uint64_t& me, std::uint64_t& en, std::uint64_t spos, const std::uint64_t* iway,
                             std::uint64_t* next, std::uint64_t* way)
{
    const int s = sq(spos), r = s >> 3, c = s & 7;
    for (int k = 0; k < 8; ++k) {
        if (!(iway[k] & spos)) continue;
        int rr = r + DR[k], cc = c + DC[k];
        // No closing disc is looked for, so iway must be the mover's masks for exactly this
        // position. Changing the boards on the way is harmless, as two directions from one square
        // share no other square.
        while (inside(rr, cc) && has(en, rr, cc)) {
            const std::uint64_t b = std::uint64_t{1} << (8 * rr + cc);
            en &= ~b;
            me |= b;
            rr += DR[k];
            cc += DC[k];
        }
    }
    me |= spos;
    canSetFlag(me, en, next, way);
    return next[0] != 0 || next[1] != 0;
}

int PlainMoves::evaluation(int s, std::uint64_t b, std::uint64_t w, std::uint64_t bm, std::uint64_t wm)
{
    const auto& t = Control::AIModule::WeightTables::builtin();
    // Stages from 60 up score 0 without reading a table row.
    if (s >= 60) return 0;
    std::uint32_t v = 0;
    for (int q = 0; q < 64; ++q) {
        if ((b >> q) & 1U) v += static_cast<std::uint32_t>(t.board_linear_regression[s][q]);
        if ((w >> q) & 1U) v -= static_cast<std::uint32_t>(t.board_linear_regression[s][q]);
    }
    v += static_cast<std::uint32_t>(t.eval_board[s][38]) * static_cast<std::uint32_t>(pop(b) - pop(w));
    // A negative difference works in unsigned arithmetic too: weight 3 times -2 wraps, and the
    // final cast gives -6.
    v += static_cast<std::uint32_t>(t.eval_board[s][39]) * static_cast<std::uint32_t>(pop(bm) - pop(wm));
    return static_cast<int>(v);
}

int PlainMoves::endEvaluation(std::uint64_t b, std::uint64_t w)
{
    const int d = pop(b) - pop(w);
    // The offset puts any win above any draw, and a bigger win above a smaller one: 40 to 24 gives
    // 16 + 536870912. The result stays well inside MINV and MAXV.
    return d > 0 ? d + 0x20000000 : d < 0 ? d - 0x20000000 : 0;
}

}  // namespace reference
