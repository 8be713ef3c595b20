// ostrel-solve: the exact endgame solver on the command line. Prints one JSON
// line with the final margin under perfect play and a best move.

#include "EndgameSolver.hpp"
#include "PositionText.hpp"

#include <CLI/CLI.hpp>

#include <chrono>
#include <iostream>
#include <stdexcept>
#include <string>

// Exits with 2 for a bad command line and also for a position refused with std::invalid_argument,
// so code 2 means that no JSON line was printed.
int main(int argc, char** argv)
{
    using namespace tools::trainer;
    CLI::App app{"ostrel-solve: exact final margin and a best move of a Reversi position"};
    app.set_version_flag("--version", std::string("ostrel-solve ") + OSTREL_VERSION);
    std::string board, toMove = "X";
    int maxEmpties = 24;
    app.add_option("--position", board, "64 characters X (black), O (white), - (empty), square 0 first")->required();
    app.add_option("--to-move", toMove, "X or O")->check(CLI::IsMember({"X", "O"}));
    app.add_option("--max-empties", maxEmpties, "refuse positions with more empty squares")->check(CLI::Range(0, 60));
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return app.exit(e) == 0 ? 0 : 2;
    }
    try {
        const Position p = parsePosition(board, toMove == "X");
        // The cost of an exact search grows steeply with the empty squares, so the limit is tested
        // before the solver is built. By default 24 empty squares pass and 25 are refused.
        if (p.emptyCount() > maxEmpties)
            throw std::invalid_argument("the position has " + std::to_string(p.emptyCount()) +
                                        " empty squares, more than --max-empties");
        EndgameSolver solver(20);
        // The clock starts after the solver is constructed, so ms covers the search alone.
        const auto t0 = std::chrono::steady_clock::now();
        const EndgameSolver::Result r = solver.best(p);
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        // A negative square means there is no move to name: move is then null without quotes,
        // while square keeps the negative number. The cast cuts to whole milliseconds, so 0.8
        // prints as 0.
        std::cout << "{\"value\":" << r.value << ",\"square\":" << r.square
                  << ",\"move\":" << (r.square < 0 ? std::string("null") : "\"" + squareName(r.square) + "\"")
                  << ",\"empties\":" << p.emptyCount() << ",\"nodes\":" << solver.nodes()
                  << ",\"ms\":" << static_cast<long long>(ms) << "}\n";
    } catch (const std::invalid_argument& e) {
        std::cerr << "ostrel-solve: " << e.what() << "\n";
        return 2;
    }
    return 0;
}
