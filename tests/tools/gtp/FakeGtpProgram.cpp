// A stand-in for an outside GTP program in the match tests: it keeps the board,
// passes by itself when it must, and answers genmove with its first legal move
// (or, with --illegal, with an occupied square; with --die-after N, it exits
// without answering its Nth genmove).

#include "tools/trainer/GtpEngine.hpp"
#include "tools/trainer/Position.hpp"

#include <bit>
#include <iostream>
#include <sstream>
#include <string>

using tools::trainer::Position;

int main(int argc, char** argv)
{
    const std::string mode = argc > 1 ? argv[1] : "";
    int dieAfter = mode == "--die-after" && argc > 2 ? std::stoi(argv[2]) : -1;
    Position p = Position::start();
    bool blackToMove = true;
    auto autoPass = [&] {
        if (!p.moves() && !p.finished()) {
            p = p.passed();
            blackToMove = !blackToMove;
        }
    };
    for (std::string line; std::getline(std::cin, line);) {
        std::istringstream in(line);
        std::string command, colour, square;
        in >> command >> colour >> square;
        std::string answer = "= ";
        if (command == "boardsize") {
        } else if (command == "clear_board") {
            p = Position::start();
            blackToMove = true;
        } else if (command == "play") {
            const int sq = tools::trainer::parseGtpSquare(square);
            if (sq < 0 || (colour == "black") != blackToMove || !((p.moves() >> sq) & 1)) {
                answer = "? illegal move";
            } else {
                p = p.play(sq);
                blackToMove = !blackToMove;
                autoPass();
            }
        } else if (command == "genmove") {
            if (dieAfter == 0 || --dieAfter == 0) return 1;
            if ((colour == "black") != blackToMove || !p.moves()) {
                answer += "pass";
            } else if (mode == "--illegal") {
                answer += "d4";
            } else {
                const int sq = std::countr_zero(p.moves());
                answer += tools::trainer::gtpSquare(sq);
                p = p.play(sq);
                blackToMove = !blackToMove;
                autoPass();
            }
        } else if (command == "showboard") {
            answer += std::string("\nNext move: ") + (blackToMove ? "Black" : "White");
        } else if (command == "quit") {
            std::cout << "=\n\n" << std::flush;
            return 0;
        } else {
            answer = "? unknown command";
        }
        std::cout << answer << "\n\n" << std::flush;
    }
    return 0;
}
