// ostrel-engine: the engine on the command line (perft, text board, search).

#include "engine/BitBoard.hpp"
#include "engine/Perft.hpp"
#include "engine/ReversiBoard.hpp"

#include <CLI/CLI.hpp>

#include <bit>
#include <chrono>
#include <cstdint>
#include <iostream>
#include <stdexcept>
#include <string>

namespace {

using namespace Control::AIModule;

struct Position {
    std::uint64_t me = 0;  // side to move
    std::uint64_t en = 0;
    bool blackToMove = true;
    std::uint64_t black() const { return blackToMove ? me : en; }
    std::uint64_t white() const { return blackToMove ? en : me; }
};

Position parsePosition(const std::string& text, const std::string& toMove)
{
    if (text.size() != 64) throw std::invalid_argument("--position needs 64 characters of X, O and -");
    std::uint64_t black = 0, white = 0;
    for (int i = 0; i < 64; ++i) {
        const std::uint64_t bit = std::uint64_t{1} << i;
        switch (text[i]) {
        case 'X': black |= bit; break;
        case 'O': white |= bit; break;
        case '-': break;
        default: throw std::invalid_argument(std::string("--position: unexpected character '") + text[i] + "'");
        }
    }
    if (toMove != "X" && toMove != "O") throw std::invalid_argument("--to-move must be X or O");
    Position p;
    p.blackToMove = toMove == "X";
    p.me = p.blackToMove ? black : white;
    p.en = p.blackToMove ? white : black;
    return p;
}

std::string squareName(int sq) { return std::string(1, static_cast<char>('a' + (sq & 7))) + std::to_string((sq >> 3) + 1); }

const char* const START = "---------------------------OX------XO---------------------------";

}  // namespace

int main(int argc, char** argv)
{
    CLI::App app{"ostrel-engine: the Ostrel Reversi engine on the command line"};
    app.set_version_flag("--version", std::string("ostrel-engine ") + OSTREL_VERSION);
    app.require_subcommand(1);

    std::string position = START, toMove = "X";
    int depth = 0;

    auto* perftCmd = app.add_subcommand("perft", "count move paths to DEPTH (a pass is one ply)");
    perftCmd->add_option("DEPTH", depth, "depth in plies")->required()->check(CLI::Range(0, 60));
    perftCmd->add_option("--position", position, "64 characters X, O, - (square 0 first)");
    perftCmd->add_option("--to-move", toMove, "X or O");

    auto* boardCmd = app.add_subcommand("board", "print the text board and the legal moves");
    boardCmd->add_option("--position", position, "64 characters X, O, - (square 0 first)");
    boardCmd->add_option("--to-move", toMove, "X or O");

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return app.exit(e) == 0 ? 0 : 2;
    }

    try {
        const Position pos = parsePosition(position, toMove);
        if (*perftCmd) {
            const auto t0 = std::chrono::steady_clock::now();
            const std::uint64_t n = perft(pos.me, pos.en, depth);
            const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
            std::cout << "perft " << depth << " " << n << " " << s << "\n";
        } else if (*boardCmd) {
            std::cout << ReversiBoard::getBoardString(pos.black(), pos.white());
            std::uint64_t moves = bitboard::legalMoves(pos.me, pos.en);
            std::cout << "moves:";
            for (; moves; moves &= moves - 1) {
                const int sq = std::countr_zero(moves);
                std::cout << " " << squareName(sq) << "(" << sq << ")";
            }
            std::cout << "\n";
        }
    } catch (const std::invalid_argument& e) {
        std::cerr << "ostrel-engine: " << e.what() << "\n";
        return 2;
    }
    return 0;
}
