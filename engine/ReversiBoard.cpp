/*
 * Plays a game by checking a move against the legal mask, saving the position, flipping discs and
 * then settling who moves next. The side to move decides which bitboard counts as own and which as
 * enemy. put and undo work as a pair over the history arrays, indexed by the turn counter, while
 * _unsafePut changes the discs alone. The text functions draw the same bitboards as a grid.
 */
#include "ReversiBoard.hpp"

#include "BitBoard.hpp"

namespace Control::AIModule {

namespace {
bool inBoard(int pos)
{
    // The cast turns negative numbers into large ones, so one comparison rejects both ends.
    return static_cast<unsigned>(pos) <= 63U;
}
}  // namespace

ReversiBoard::ReversiBoard()
{
    reset();
}

void ReversiBoard::reset()
{
    _curTurn = 0;
    _isGameEnd = false;
    _blackStone = DEFAULT_BLACK;
    _whiteStone = DEFAULT_WHITE;
    _curFlag = BLACK_FLAG;
}

std::uint64_t ReversiBoard::canSetFlag() const
{
    return isSente() ? bitboard::legalMoves(_blackStone, _whiteStone) : bitboard::legalMoves(_whiteStone, _blackStone);
}

bool ReversiBoard::put(int pos)
{
    if (!inBoard(pos) || _isGameEnd || !((canSetFlag() >> pos) & 1U)) return false;
    // Saved before anything changes, so undo gets the position and the mover as they were before
    // this move.
    _blackHistory[_curTurn] = _blackStone;
    _whiteHistory[_curTurn] = _whiteStone;
    _flagHistory[_curTurn] = _curFlag;
    _unsafePut(std::uint64_t{1} << pos);
    ++_curTurn;
    // Swaps 1 and 2. If the opponent then has no move, the second swap gives the turn back, so a
    // pass takes no turn number or history entry. If neither side can move, the game ends.
    _curFlag ^= 3;
    if (canSetFlag() == 0) {
        _curFlag ^= 3;
        if (canSetFlag() == 0) _isGameEnd = true;
    }
    return true;
}

// A column or row outside 0..7 would alias another square through x + 8y.
bool ReversiBoard::put(int x, int y)
{
    if (x < 0 || x > 7 || y < 0 || y > 7) return false;
    return put(x + 8 * y);
}

bool ReversiBoard::canPut(int pos) const
{
    if (!inBoard(pos)) return false;
    return (canSetFlag() >> pos) & 1U;
}

bool ReversiBoard::canPut(int x, int y) const
{
    if (x < 0 || x > 7 || y < 0 || y > 7) return false;
    return canPut(x + 8 * y);
}

void ReversiBoard::_unsafePut(int pos)
{
    _unsafePut(std::uint64_t{1} << (pos & 63));
}

// Checks no legality and leaves turn, flag and history alone. The argument must have exactly one
// bit set: flips are worked out for the lowest bit, but every bit given is placed.
void ReversiBoard::_unsafePut(std::uint64_t spos)
{
    const int sq = std::countr_zero(spos);
    std::uint64_t& me = isSente() ? _blackStone : _whiteStone;
    std::uint64_t& en = isSente() ? _whiteStone : _blackStone;
    const std::uint64_t f = bitboard::flips(me, en, sq);
    me |= f | spos;
    en &= ~f;
}

void ReversiBoard::undo()
{
    if (_curTurn == 0) return;
    --_curTurn;
    _blackStone = _blackHistory[_curTurn];
    _whiteStone = _whiteHistory[_curTurn];
    _curFlag = _flagHistory[_curTurn];
    // put refuses moves after the end, so any saved position was still in play.
    _isGameEnd = false;
}

int ReversiBoard::histFlag(int i) const
{
    // Only the index range is checked; entries at or past the current turn may be left over from
    // undone moves.
    return inBoard(i) ? _flagHistory[i] : -1;
}
std::uint64_t ReversiBoard::histBlack(int i) const
{
    return inBoard(i) ? _blackHistory[i] : 0;
}
std::uint64_t ReversiBoard::histWhite(int i) const
{
    return inBoard(i) ? _whiteHistory[i] : 0;
}

std::string ReversiBoard::getBoardString(std::uint64_t black, std::uint64_t white)
{
    static const char* const spacer = " |    |    |    |    |    |    |    |    |\n";
    static const char* const rule = "------------------------------------------\n";
    std::string s = " | ０ | １ | ２ | ３ | ４ | ５ | ６ | ７ |\n";
    s += rule;
    for (int r = 0; r < 8; ++r) {
        s += spacer;
        s += std::to_string(r) + "|";
        for (int c = 0; c < 8; ++c) {
            const std::uint64_t bit = std::uint64_t{1} << (8 * r + c);
            s += " ";
            s += (black & bit) ? "● " : (white & bit) ? "○ " : "  ";
            s += " |";
        }
        s += "\n";
        s += spacer;
        s += rule;
    }
    return s;
}

std::string ReversiBoard::getBoardString() const
{
    return getBoardString(_blackStone, _whiteStone);
}

std::string ReversiBoard::getNextString() const
{
    const std::uint64_t moves = canSetFlag();
    // The moves are drawn with the mover's own disc mark on an otherwise empty grid.
    return isSente() ? getBoardString(moves, 0) : getBoardString(0, moves);
}

void ReversiBoardAI::reset(std::uint64_t black, std::uint64_t white)
{
    // The base reset makes black the side to move, which is why the first argument is the mover.
    // It also clears the end flag without testing whether the new position has a move.
    ReversiBoard::reset();
    _blackStone = black;
    _whiteStone = white;
}

}  // namespace Control::AIModule
