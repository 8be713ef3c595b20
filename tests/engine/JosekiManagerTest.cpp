/*
 * Checks the opening book: how JosekiManager builds it from three CSV files, writes them back and
 * finds a move for a position in any orientation. The level file names the patterns to look in,
 * the pattern file holds move strings with a count of those already compiled, and the compiled
 * file caches one row per position. Construction loads the cache, compiles the strings beyond the
 * count and rewrites the files, so a test writes all three before it builds a book. find_pos then
 * gives a square, or -1 when nothing matches. Both steps print to stdout, which quietBook and
 * quietFind capture.
 */
#include "engine/JosekiManager.hpp"
#include "engine/ReversiBoard.hpp"
#include "tests/support/TempFolder.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

using namespace Control::AIModule;
namespace fs = std::filesystem;

namespace {

// A real book folder under the system's temporary directory.
class BookFolder : public ::testing::Test {
protected:
    // Binary mode keeps \r\n as given, and the temporary stream closes at the end of the
    // statement, so the bytes are in the file before a book is built.
    void write(const std::string& name, const std::string& bytes) const
    {
        std::ofstream(dir / name, std::ios::binary) << bytes;
    }
    std::string read(const std::string& name) const { return readBytes(dir / name); }
    void writeBook(const std::string& level, const std::string& pattern, const std::string& compiled) const
    {
        write("jyoseki_level.csv", level);
        write("jyoseki_pattern.csv", pattern);
        write("jyoseki_compiled.csv", compiled);
    }
    std::vector<std::string> fileNames() const
    {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    static std::string readBytes(const fs::path& p)
    {
        std::ifstream in(p, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    const testsupport::TempFolder folder{"book"};
    // Must stay below folder: members are initialised in the order they are declared, and this one
    // reads folder.
    const fs::path dir = folder.path();
};

// Position after the book's "f5" (square 44): white to move, its book answer "d6" is 29.
constexpr std::uint64_t AFTER_F5_ME = 0x0000000008000000ULL;
constexpr std::uint64_t AFTER_F5_EN = 0x0000101810000000ULL;

// Fields are pattern name, disc count, board of the side to move, the other board and the move.
// The book's letter is the row and its digit the column, so f5 is 5 * 8 + 4 = 44 and d6 is 3 * 8 +
// 5 = 29.
const std::string F5D6_ROWS =
    "p,4,0000000810000000,0000001008000000,44\r\n"
    "p,5,0000000008000000,0000101810000000,29";

// The eight board symmetries written square by square, (row, column) -> (row, column).
using SquareMap = std::function<int(int r, int c)>;
// The order matters: entry i must match image i of both eight_ways and eight_poses, so that a hit
// on one image of a position goes with the same image of the move. Entry 0 leaves the board as it
// is.
const std::vector<SquareMap> SYMMETRIES = {
    [](int r, int c) { return r * 8 + c; },       [](int r, int c) { return r * 8 + 7 - c; },
    [](int r, int c) { return (7 - r) * 8 + c; }, [](int r, int c) { return (7 - r) * 8 + 7 - c; },
    [](int r, int c) { return c * 8 + r; },       [](int r, int c) { return c * 8 + 7 - r; },
    [](int r, int c) { return (7 - c) * 8 + r; }, [](int r, int c) { return (7 - c) * 8 + 7 - r; },
};

std::uint64_t mapBoard(std::uint64_t b, const SquareMap& f)
{
    std::uint64_t out = 0;
    for (int s = 0; s < 64; ++s)
        if ((b >> s) & 1U) out |= std::uint64_t{1} << f(s >> 3, s & 7);
    return out;
}

int mapSquare(int s, const SquareMap& f)
{
    return f(s >> 3, s & 7);
}

// For lookups that do not throw: an exception would skip the release of the capture, and gtest
// allows one stdout capture at a time.
int quietFind(JosekiManager& book, std::uint64_t me, std::uint64_t en)
{
    ::testing::internal::CaptureStdout();
    const int pos = book.find_pos(me, en);
    ::testing::internal::GetCapturedStdout();
    return pos;
}

JosekiManager quietBook(const fs::path& dir, std::uint64_t seed = 1)
{
    ::testing::internal::CaptureStdout();
    JosekiManager book(dir.string(), seed);
    ::testing::internal::GetCapturedStdout();
    return book;
}

}  // namespace

TEST_F(BookFolder, CompilesNewMoveStringsAndRewritesBothFiles)
{
    writeBook("p", "p,0,x,f5d6", "");
    ::testing::internal::CaptureStdout();
    JosekiManager book(dir.string(), 1);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "0\nCompile end\nEnd Intit\n");

    EXPECT_EQ(read("jyoseki_compiled.csv"), F5D6_ROWS);
    EXPECT_EQ(read("jyoseki_pattern.csv"), "p,1,x,f5d6");
    EXPECT_EQ(read("jyoseki_level.csv"), "p");
    // Rewrites go through a temporary file that the rename consumes.
    EXPECT_EQ(fileNames(),
              (std::vector<std::string>{"jyoseki_compiled.csv", "jyoseki_level.csv", "jyoseki_pattern.csv"}));

    ::testing::internal::CaptureStdout();
    EXPECT_EQ(book.find_pos(AFTER_F5_ME, AFTER_F5_EN), 29);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "Try to find pattern\n");
}

TEST_F(BookFolder, CountedStringsAreLoadedFromTheCacheNotRecompiled)
{
    writeBook("p", "p,0,x,f5d6", "");
    quietBook(dir);
    const std::string pattern = read("jyoseki_pattern.csv");

    ::testing::internal::CaptureStdout();
    JosekiManager second(dir.string(), 1);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "2\nCompile end\nEnd Intit\n");
    EXPECT_EQ(read("jyoseki_compiled.csv"), F5D6_ROWS);
    EXPECT_EQ(read("jyoseki_pattern.csv"), pattern);

    // With the count at 1 the string is not replayed: a row cut from the cache stays lost.
    write("jyoseki_compiled.csv", "p,4,0000000810000000,0000001008000000,44");
    auto third = quietBook(dir);
    EXPECT_EQ(read("jyoseki_compiled.csv"), "p,4,0000000810000000,0000001008000000,44");
    EXPECT_EQ(quietFind(third, AFTER_F5_ME, AFTER_F5_EN), -1);
    EXPECT_NE(quietFind(third, ReversiBoard::DEFAULT_BLACK, ReversiBoard::DEFAULT_WHITE), -1);
}

TEST_F(BookFolder, MalformedCacheRowsAreDroppedAndDuplicatesStoredOncePerPatternAndDiscCount)
{
    // The cached rows of four and six fields go; the q row has five and stays first. The second p
    // string repeats the rows for 4 and 5 discs and adds just the one for 6. The start position is
    // kept under both q and p, since the name counts too.
    writeBook("p,q", "p,0,x,f5d6\r\np,0,y,f5d6c3\r\nq,0,z,f5\r\nshort,1",
              "p,4,a,b\r\np,4,a,b,c,d\r\nq,4,0000000810000000,0000001008000000,44");
    quietBook(dir);
    EXPECT_EQ(
        read("jyoseki_compiled.csv"),
        "q,4,0000000810000000,0000001008000000,44\r\n" + F5D6_ROWS + "\r\np,6,0000101800000000,0000000038000000,18");
    EXPECT_EQ(read("jyoseki_pattern.csv"), "p,1,x,f5d6\r\np,1,y,f5d6c3\r\nq,1,z,f5\r\nshort,1");
}

TEST_F(BookFolder, ReadsBomAnyLineBreakAndEmptyFieldsAndWritesCrLfWithoutFinalBreak)
{
    // Ill-formed UTF-8 reads as U+FFFD: a stray byte and a cut-off sequence are one each.
    writeBook("\xEF\xBB\xBF兎\n", "\xEF\xBB\xBF兎,0,,f5d6\n\n\r\r\nq,7,\xFF\xE3\x81\r", "\r\n");
    auto book = quietBook(dir);
    // Row q has no move strings, so its count of 7 is written back as 0; blank lines vanish and
    // the empty third field stays.
    EXPECT_EQ(read("jyoseki_pattern.csv"), "兎,1,,f5d6\r\nq,0,\xEF\xBF\xBD\xEF\xBF\xBD");
    EXPECT_EQ(read("jyoseki_compiled.csv"),
              "兎,4,0000000810000000,0000001008000000,44\r\n"
              "兎,5,0000000008000000,0000101810000000,29");
    EXPECT_EQ(quietFind(book, AFTER_F5_ME, AFTER_F5_EN), 29);
}

TEST_F(BookFolder, NegativeCountCompilesOnlyTheMoveStrings)
{
    // Counted from a negative start, the name "d3" itself would compile as a move.
    writeBook("d3", "d3,-3,x,f5d6", "");
    quietBook(dir);
    // Move strings start at field 3, so a count of -3 would point at field 0, and d3 is a legal
    // first move (3 * 8 + 2 = 26).
    EXPECT_EQ(read("jyoseki_compiled.csv"),
              "d3,4,0000000810000000,0000001008000000,44\r\n"
              "d3,5,0000000008000000,0000101810000000,29");
    EXPECT_EQ(read("jyoseki_pattern.csv"), "d3,1,x,f5d6");
}

TEST_F(BookFolder, UnreadableFilesAndMalformedNumbersFailTheConstruction)
{
    // Stands for runtime_error, invalid_argument and out_of_range. EXPECT_THROW also accepts
    // derived types, but none of the three derives from another.
    enum class Fails { File, Format, Range };
    struct Case {
        const char* what;
        std::function<void()> arrange;
        Fails fails;
    };
    const std::vector<Case> cases = {
        {"no level file", [this] { fs::remove(dir / "jyoseki_level.csv"); }, Fails::File},
        {"no pattern file", [this] { fs::remove(dir / "jyoseki_pattern.csv"); }, Fails::File},
        {"no compiled file", [this] { fs::remove(dir / "jyoseki_compiled.csv"); }, Fails::File},
        {"level file is a folder",
         [this] {
             fs::remove(dir / "jyoseki_level.csv");
             fs::create_directory(dir / "jyoseki_level.csv");
         },
         Fails::File},
        {"count not a number", [this] { write("jyoseki_pattern.csv", "p,one,x,f5d6"); }, Fails::Format},
        {"count with trailing text", [this] { write("jyoseki_pattern.csv", "p,1a,x,f5d6"); }, Fails::Format},
        {"disc count not a number", [this] { write("jyoseki_compiled.csv", "p,four,a,b,44"); }, Fails::Format},
        {"count beyond int32", [this] { write("jyoseki_pattern.csv", "p,99999999999,x,f5d6"); }, Fails::Range},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears what the previous case broke, such as the folder in place of the level file, so
        // that each case starts from a good book.
        fs::remove_all(dir);
        fs::create_directory(dir);
        writeBook("p", "p,0,x,f5d6", "");
        c.arrange();
        ::testing::internal::CaptureStdout();
        switch (c.fails) {
        case Fails::File: EXPECT_THROW(JosekiManager(dir.string(), 1), std::runtime_error); break;
        case Fails::Format: EXPECT_THROW(JosekiManager(dir.string(), 1), std::invalid_argument); break;
        case Fails::Range: EXPECT_THROW(JosekiManager(dir.string(), 1), std::out_of_range); break;
        }
        ::testing::internal::GetCapturedStdout();
    }
}

TEST_F(BookFolder, LevelFileWithoutRowsFailsEveryLookup)
{
    writeBook("\r\n", "p,0,x,f5d6", "");
    auto book = quietBook(dir);
    // Construction accepts the empty level file; the lookup is what throws, and it is called
    // directly because quietFind would leave its capture open.
    EXPECT_THROW(book.find_pos(AFTER_F5_ME, AFTER_F5_EN), std::out_of_range);
}

TEST(JosekiManagerSymmetry, EightWaysAndEightPosesAreTheBoardSymmetries)
{
    for (int s = 0; s < 64; ++s) {
        const auto boards = JosekiManager::eight_ways(std::uint64_t{1} << s);
        const auto poses = JosekiManager::eight_poses(s);
        for (std::size_t i = 0; i < 8; ++i) {
            EXPECT_EQ(boards[i], std::uint64_t{1} << mapSquare(s, SYMMETRIES[i])) << "square " << s << " image " << i;
            EXPECT_EQ(poses[i], mapSquare(s, SYMMETRIES[i])) << "square " << s << " image " << i;
        }
    }
}

TEST_F(BookFolder, LookupInAnyOrientationReturnsTheMoveInThatOrientation)
{
    writeBook("missing,p", "p,0,x,f5d6", "");
    auto book = quietBook(dir);
    for (std::size_t i = 0; i < SYMMETRIES.size(); ++i) {
        SCOPED_TRACE(i);
        // Mirrored left to right (i = 1), the answer 29, row 3 column 5, becomes 3 * 8 + 2 = 26.
        EXPECT_EQ(quietFind(book, mapBoard(AFTER_F5_ME, SYMMETRIES[i]), mapBoard(AFTER_F5_EN, SYMMETRIES[i])),
                  mapSquare(29, SYMMETRIES[i]));
    }
    // After f5 d6 c3 the book holds nothing, nor for the after-f5 position with the sides swapped.
    EXPECT_EQ(quietFind(book, 0x0000000030000000ULL, 0x0000101808040000ULL), -1);
    EXPECT_EQ(quietFind(book, AFTER_F5_EN, AFTER_F5_ME), -1);

    // The compiled file still holds the rows of p; with p not in the level file they are out of
    // reach.
    write("jyoseki_level.csv", "missing");
    auto none = quietBook(dir);
    EXPECT_EQ(quietFind(none, AFTER_F5_ME, AFTER_F5_EN), -1);
}

TEST_F(BookFolder, FirstMoveFoundWeighsThreeTimesAndTheSearchStopsAtFiveCandidates)
{
    // One position without symmetry, a different move in each pattern; within a
    // pattern the first entry for a position is the one played.
    const std::string pos = "3,0000000000000003,0000000000000400,";
    // The move of a counts three times, b and c once each, which makes five, so d with 23 is never
    // reached; missing adds nothing. 30 is a's second entry and is not played.
    writeBook("a,missing,b,c,d", "",
              "a," + pos + "20\r\na," + pos + "30\r\nb," + pos + "21\r\nc," + pos + "22\r\nd," + pos + "23");
    auto book = quietBook(dir, 7);
    std::map<int, int> seen;
    for (int k = 0; k < 500; ++k) ++seen[quietFind(book, 0x3, 0x400)];
    EXPECT_EQ(seen.size(), 3u);
    // The expected split is 3/5 against 2/5, about 300 to 200 in 500 draws, and the fixed seed
    // keeps the counts the same from run to run.
    EXPECT_GT(seen[20], seen[21] + seen[22]);
    EXPECT_GT(seen[21], 0);
    EXPECT_GT(seen[22], 0);
}

TEST(JosekiListLookup, DamagedMovesArePassedOver)
{
    const std::string b = "0000000000000003", w = "0000000000000400";
    struct Case {
        std::vector<std::string> poses;
        int expected;
    };
    // Text that is no number and squares outside 0..63 are skipped, but an empty move ends the
    // lookup with -1 even though 12 follows.
    const std::vector<Case> cases = {
        {{"12", "13"}, 12}, {{"x", "64", "-1", "4 4", "12"}, 12}, {{"", "12"}, -1}, {{"x"}, -1}, {{}, -1},
    };
    for (const Case& c : cases) {
        JosekiList list;
        list.add({"0000000000000001", w, "9"});
        for (const auto& p : c.poses) list.add({b, w, p});
        EXPECT_EQ(list.find_pos(b, w), c.expected) << testing::PrintToString(c.poses);
    }
}

TEST(JosekiNumbers, DecimalIntsAreParsedStrictly)
{
    struct Case {
        const char* text;
        int value;
    };
    // Blanks around the number and a leading sign are allowed. The lowest value is spelled
    // -2147483647 - 1 because the literal 2147483648 does not fit an int.
    for (const Case& c : std::vector<Case>{{"0", 0},
                                           {"17", 17},
                                           {" 7\t", 7},
                                           {"+3", 3},
                                           {"-12", -12},
                                           {"2147483647", 2147483647},
                                           {"-2147483648", -2147483647 - 1}})
        EXPECT_EQ(parse_decimal_int(c.text), c.value) << c.text;
    for (const char* bad : {"", " ", "+", "1x", "0x10", "1 2", "- 1", "1.0", "１"})
        EXPECT_THROW(parse_decimal_int(bad), std::invalid_argument) << bad;
    // Well-formed but too large is a separate error, even with more digits than 64 bits can hold.
    for (const char* big : {"2147483648", "-2147483649", "99999999999999999999999"})
        EXPECT_THROW(parse_decimal_int(big), std::out_of_range) << big;
}

// The shipped book, always on a copy: every construction rewrites its files.
class ShippedBook : public BookFolder {
protected:
    void SetUp() override
    {
        BookFolder::SetUp();
        for (const char* f : FILES) fs::copy_file(source / f, dir / f);
    }

    static constexpr const char* FILES[] = {"jyoseki_level.csv", "jyoseki_pattern.csv", "jyoseki_compiled.csv"};
    const fs::path source = fs::path(OSTREL_RESOURCE_DIR) / "JyosekiCSV";
};

TEST_F(ShippedBook, FirstConstructionRewritesEveryFileByteForByte)
{
    quietBook(dir);
    // Holds while the shipped files are fully compiled and already in the form the writer
    // produces; a string added without recompiling would change them here.
    for (const char* f : FILES) EXPECT_EQ(read(f), readBytes(source / f)) << f;
}

TEST_F(ShippedBook, EveryMoveStringCompilesWhole)
{
    auto book = quietBook(dir);
    int strings = 0;
    for (const auto& row : JosekiManager::open_csv((dir / "jyoseki_pattern.csv").string())) {
        ASSERT_GE(row.size(), 4u);
        EXPECT_EQ(row[1], std::to_string(row.size() - 3)) << row[0];
        // A move takes two characters and compile gives one entry per move, so a string that stops
        // early comes out shorter.
        for (std::size_t i = 3; i < row.size(); ++i, ++strings)
            EXPECT_EQ(book.compile(row[i]).size(), row[i].size() / 2) << row[0] << " " << row[i];
    }
    // Total in the shipped pattern file; it has to change when strings are added or removed.
    EXPECT_EQ(strings, 263);
}

TEST_F(ShippedBook, PlaysTheListedLinesInTheGamesOwnOrientation)
{
    auto book = quietBook(dir, 3);
    // Standard notation: letter = column, digit = row.
    const auto position = [](const std::string& moves) {
        // Here f5 is column 5, row 4, square 37, unlike 44 in the book's notation; put takes the
        // column first.
        ReversiBoard board;
        for (std::size_t i = 0; i < moves.size(); i += 2)
            EXPECT_TRUE(board.put(moves[i] - 'a', moves[i + 1] - '1')) << moves;
        // find_pos wants the side to move first, and that is black when isSente() is true.
        return board.isSente() ? std::pair{board.curBlack(), board.curWhite()}
                               : std::pair{board.curWhite(), board.curBlack()};
    };
    struct Case {
        std::string moves;
        std::set<int> answers;
    };
    const std::vector<Case> cases = {
        {"", {19, 26, 37, 44}},  // the four first moves, all of them played
        {"f5", {43, 45}},  // d6 or f6; the parallel f4 lies past the first five candidates
        {"f5d6c3d3c4", {29}},  // f4, the continuation most named lines take
    };
    for (const Case& c : cases) {
        const auto [me, en] = position(c.moves);
        std::set<int> seen;
        // The pick is random, so the lookup is repeated to collect the whole set of answers.
        for (int k = 0; k < 200; ++k) seen.insert(quietFind(book, me, en));
        EXPECT_EQ(seen, c.answers) << c.moves;
    }
}
