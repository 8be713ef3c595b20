// ostrel-engine: the engine on the command line (perft, text board, search, bench).

#include "EngineBench.hpp"

#include "engine/AIModule107.hpp"
#include "engine/BitBoard.hpp"
#include "engine/Perft.hpp"
#include "engine/ReversiBoard.hpp"
#include "platform/storage/Resources.hpp"

#include <CLI/CLI.hpp>

#include <unistd.h>

#include <bit>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <iostream>
#include <optional>
#include <stdexcept>
#include <string>

namespace {

using namespace Control::AIModule;
namespace fs = std::filesystem;

// The mover's discs are in me and the opponent's in en, whatever their colours. Perft and search
// take this pair; the text board needs colours, which black() and white() recover through
// blackToMove.
struct Position {
    std::uint64_t me = 0;  // side to move
    std::uint64_t en = 0;
    bool blackToMove = true;
    std::uint64_t black() const { return blackToMove ? me : en; }
    std::uint64_t white() const { return blackToMove ? en : me; }
};

// Character i of the text becomes bit i of a board, so the string runs along the first row from a1
// to h1, then on to a2. Both colours are collected first and only then sorted into mover and
// opponent, because toMove decides which is which.
Position parsePosition(const std::string& text, const std::string& toMove)
{
    // The loop below reads exactly 64 characters, so the length is settled before the first one is
    // touched.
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

// The low three bits give the column letter and the rest the row digit: square 19 has 19 & 7 = 3
// and 19 >> 3 = 2, so it is d3. The book strings read by BookLines use the letter for the row
// instead, so the two notations must not be mixed.
std::string squareName(int sq)
{
    return std::string(1, static_cast<char>('a' + (sq & 7))) + std::to_string((sq >> 3) + 1);
}

// The book rewrites its folder at every construction, so the tool works on a private copy
// unless --book names a folder to use as it is.
class BookFolder {
public:
    explicit BookFolder(const std::string& dir)
    {
        // With a named folder _temp stays empty, and that is what tells the destructor to delete
        // nothing.
        if (!dir.empty()) {
            _path = dir;
            return;
        }
        const fs::path source = platform::Resources::defaultRoot() / "JyosekiCSV";
        // The process id keeps tools running at the same time out of each other's copy. Within one
        // process the name is the same each time, which suits main, where a run builds a single
        // BookFolder.
        _temp = fs::temp_directory_path() / ("ostrel-engine-book-" + std::to_string(::getpid()));
        fs::create_directories(_temp);
        for (const auto& e : fs::directory_iterator(source))
            fs::copy_file(e.path(), _temp / e.path().filename(), fs::copy_options::overwrite_existing);
        _path = _temp.string();
    }
    ~BookFolder()
    {
        // The error_code form reports a failed removal through ec instead of throwing out of a
        // destructor.
        std::error_code ec;
        if (!_temp.empty()) fs::remove_all(_temp, ec);
    }
    // A copied object would share _temp, and the first of the two to be destroyed would delete the
    // folder under the other.
    BookFolder(const BookFolder&) = delete;
    BookFolder& operator=(const BookFolder&) = delete;
    const std::string& path() const { return _path; }

private:
    std::string _path;
    // Set only when this object made the folder and therefore has to remove it.
    fs::path _temp;
};

// Squares 27 and 36 (d4, e5) are white, 28 and 35 (e4, d5) are black.
const char* const START = "---------------------------OX------XO---------------------------";

}  // namespace

int main(int argc, char** argv)
{
    CLI::App app{"ostrel-engine: the Ostrel Reversi engine on the command line"};
    app.set_version_flag("--version", std::string("ostrel-engine ") + OSTREL_VERSION);
    // Exactly one subcommand must be given, so the branches further down never have to combine
    // two.
    app.require_subcommand(1);
    std::string kernelName = "auto";
    app.add_option("--kernel", kernelName, "move kernel: auto (the fastest this CPU runs), portable or avx2")
        ->check(CLI::IsMember({"auto", "portable", "avx2"}));
    bool trace = false;
    app.add_flag("--trace", trace, "write the engine's trace (book lines; with search, the search trace) to stderr");

    // The subcommands that take a position share these two variables; since one subcommand runs at
    // a time, they cannot overwrite each other's input.
    std::string position = START, toMove = "X";
    int depth = 0;
    auto addPosition = [&](CLI::App* cmd) {
        cmd->add_option("--position", position, "64 characters X (black), O (white), - (empty), square 0 first");
        cmd->add_option("--to-move", toMove, "X or O")->check(CLI::IsMember({"X", "O"}));
    };

    auto* perftCmd = app.add_subcommand("perft", "count move paths to DEPTH (a pass is one ply)");
    perftCmd->add_option("DEPTH", depth, "depth in plies")->required()->check(CLI::Range(0, 60));
    addPosition(perftCmd);

    auto* boardCmd = app.add_subcommand("board", "print the text board and the legal moves");
    addPosition(boardCmd);

    auto* searchCmd = app.add_subcommand("search", "run one search and print one JSON line");
    addPosition(searchCmd);
    // Optional, so that an option left out can be told from one given as 0, as in --ratio 0.
    std::optional<int> searchDepth, level, ratio;
    std::optional<std::uint64_t> seed;
    bool handicap = false, noBook = false;
    std::string bookDir;
    searchCmd->add_option("--depth", searchDepth, "maximum depth (1..32)")->check(CLI::Range(1, 32));
    searchCmd->add_option("--level", level, "strength level (0..100)")->check(CLI::Range(0, 100));
    searchCmd->add_option("--ratio", ratio, "percent chance of the lowest root move")->check(CLI::Range(0, 100));
    searchCmd->add_flag("--handicap", handicap, "play the second-best value");
    searchCmd->add_option("--book", bookDir, "opening-book folder to use (rewritten in place)");
    searchCmd->add_flag("--no-book", noBook, "do not consult the opening book");
    searchCmd->add_option("--seed", seed, "seed of the module, table and book generators");

    auto* benchCmd = app.add_subcommand("bench", "run the engine benchmark and print its figures and checksum");
    std::string suite = std::string(OSTREL_SOURCE_DIR) + "/bench/data/positions.txt";
    std::string baseline = std::string(OSTREL_SOURCE_DIR) + "/bench/data/baseline.txt";
    bool quick = false;
    benchCmd->add_option("--suite", suite, "suite file");
    benchCmd->add_option("--baseline", baseline, "baseline checksum file");
    benchCmd->add_flag("--quick", quick, "only the depth-8 suite and the game");

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // Requests for help or the version also arrive here as exceptions. For them exit() prints
        // the text and returns 0; real parse errors all become 2, the code also used for a bad
        // position.
        return app.exit(e) == 0 ? 0 : 2;
    }

    // Standard output carries the answer only.
    LogSink::setDefaultConsole(trace ? &std::cerr : nullptr);
    try {
        const bitboard::Kernel kernel = bitboard::kernelNamed(kernelName);
        // Handled before the position is parsed, since bench takes none.
        if (*benchCmd) {
            BookFolder book("");
            tools::BenchOptions options{suite, book.path(), baseline, !quick, kernel};
            return tools::runEngineBench(options, std::cout) ? 0 : 1;
        }
        const Position pos = parsePosition(position, toMove);
        if (*perftCmd) {
            const auto t0 = std::chrono::steady_clock::now();
            const std::uint64_t n = perft(pos.me, pos.en, depth, kernel);
            const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
            std::cout << "perft " << depth << " " << n << " " << s << "\n";
        } else if (*boardCmd) {
            std::cout << ReversiBoard::getBoardString(pos.black(), pos.white());
            std::cout << "moves:";
            // Clearing the lowest set bit each round lists the squares in rising order. From the
            // start position with X to move this prints d3(19) c4(26) f5(37) e6(44).
            for (std::uint64_t moves = bitboard::legalMoves(pos.me, pos.en); moves; moves &= moves - 1) {
                const int sq = std::countr_zero(moves);
                std::cout << " " << squareName(sq) << "(" << sq << ")";
            }
            std::cout << "\n";
        } else if (*searchCmd) {
            // Checked before the book is copied and the module built, so a position without a move
            // ends early with exit code 2.
            if (!bitboard::legalMoves(pos.me, pos.en))
                throw std::invalid_argument("the side to move has no legal move");
            // Declared outside the block so that the text outlives the module and the book folder,
            // which are both gone before it is printed.
            std::string line;
            {
                // Must stand before the module: locals are destroyed in reverse order, so the
                // folder is still there while the module is torn down.
                BookFolder book(bookDir);
                AIModule107 m(book.path(), seed);
                m.setKernel(kernel);
                m.setDebug(trace);
                // Depth and ratio are set after the level, so an explicit option is the last word.
                // The ratio is forced to 0 only when neither --ratio nor --level was given.
                if (level) m.setLevel(*level);
                if (searchDepth) m.setDepth(*searchDepth);
                if (ratio) m.setNegativeRatio(*ratio);
                else if (!level) m.setNegativeRatio(0);
                m.setHandicapEval(handicap);
                if (noBook) m.useJosekiPattern(false);
                // The clock starts after the book copy and the module's construction, so ms covers
                // the search alone.
                const auto t0 = std::chrono::steady_clock::now();
                const int sq = m.search(pos.me, pos.en, 1000);
                const auto ms =
                    std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - t0)
                        .count();
                // Sums nodes and leaves over all iterations, while the fields "nodes" and "leaves"
                // show just the last one. Iterations of 10 + 30 and 50 + 200 give a total of 290
                // beside 50 and 200.
                std::uint64_t total = 0;
                for (const auto& it : m.lastIterations()) total += it.node + it.leaf;
                const auto& its = m.lastIterations();
                // A search that recorded no iteration is reported as a book move. The flag also
                // keeps its.back() and the root list from being read in that case: value becomes
                // null, and the counts and depth become 0.
                const bool book_move = its.empty();
                line = "{\"square\":" + std::to_string(sq) + ",\"move\":\"" + squareName(sq) +
                    "\",\"value\":" + (book_move ? "null" : std::to_string(m.lastRootList()[0].value)) +
                    ",\"nodes\":" + std::to_string(book_move ? 0 : its.back().node) +
                    ",\"leaves\":" + std::to_string(book_move ? 0 : its.back().leaf) +
                    ",\"nodes_total\":" + std::to_string(total) +
                    ",\"depth\":" + std::to_string(book_move ? 0 : its.back().depth) +
                    ",\"book\":" + (book_move ? "true" : "false") + ",\"ms\":" + std::to_string(ms) + "}";
            }
            std::cout << line << "\n";
        }
    } catch (const std::invalid_argument& e) {
        std::cerr << "ostrel-engine: " << e.what() << "\n";
        return 2;
    } catch (const std::exception& e) {
        std::cerr << "ostrel-engine: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
