/*
 * Keeps the discs, side to move and turn count of a game, with snapshots for taking moves back.
 * Checked moves go through put, which records history; the underscore variants bypass both. The AI
 * subclass reuses all of this from a given position.
 */
#pragma once
// One Reversi game on two bitboards with a 64-entry undo history.
// Legality and flips go through the kernel in BitBoard.hpp.

#include <array>
#include <cstdint>
#include <string>

namespace Control::AIModule {

class ReversiBoard {
public:
    // Bits 28 and 35 for black, 27 and 36 for white: with square x + 8y these are the four centre
    // squares.
    static constexpr std::uint64_t DEFAULT_BLACK = 0x810000000ULL;
    static constexpr std::uint64_t DEFAULT_WHITE = 0x1008000000ULL;
    static constexpr std::uint64_t RIGHT_SHIFT = 0x7F7F7F7F7F7F7F7FULL;
    static constexpr std::uint64_t LEFT_SHIFT = 0xFEFEFEFEFEFEFEFEULL;
    static constexpr int NONE_FLAG = 0;
    // The two sides' flags are 1 and 2 so that XOR with 3 swaps them.
    static constexpr int BLACK_FLAG = 1;
    static constexpr int WHITE_FLAG = 2;

    ReversiBoard();
    virtual ~ReversiBoard() = default;

    void reset();
    std::uint64_t canSetFlag() const;
    bool put(int pos);
    bool put(int x, int y);
    bool canPut(int pos) const;
    bool canPut(int x, int y) const;
    // The argument type picks the meaning: int 8 is square 8, while a 64-bit 8 is a mask for
    // square 3.
    void _unsafePut(int pos);
    void _unsafePut(std::uint64_t spos);
    void undo();

    bool isSente() const { return _curFlag == BLACK_FLAG; }
    int curFlag() const { return _curFlag; }
    bool isEnd() const { return _isGameEnd; }
    int curTurn() const { return _curTurn; }
    std::uint64_t curBlack() const { return _blackStone; }
    std::uint64_t curWhite() const { return _whiteStone; }
    int histFlag(int i) const;
    std::uint64_t histBlack(int i) const;
    std::uint64_t histWhite(int i) const;

    static std::string getBoardString(std::uint64_t black, std::uint64_t white);
    std::string getBoardString() const;
    std::string getNextString() const;

protected:
    std::uint64_t _blackStone = DEFAULT_BLACK;
    std::uint64_t _whiteStone = DEFAULT_WHITE;
    // Counts moves made, not passes, and is the next history slot to fill.
    int _curTurn = 0;
    int _curFlag = BLACK_FLAG;
    // The three arrays run in parallel: entry i holds the position and mover before move i.
    std::array<std::uint64_t, 64> _blackHistory{};
    std::array<std::uint64_t, 64> _whiteHistory{};
    std::array<int, 64> _flagHistory{};
    bool _isGameEnd = false;
};

// Loads an arbitrary position; the side given first is to move.
class ReversiBoardAI : public ReversiBoard {
public:
    using ReversiBoard::reset;
    void reset(std::uint64_t black, std::uint64_t white);
};

}  // namespace Control::AIModule
