#pragma once
// The opening book. Three CSV files in a book folder: a level file naming the
// patterns a lookup consults (row 0 only), a pattern file of move strings per
// pattern with a count of those already compiled, and a compiled file caching
// every position of those strings with the move played in it. Construction
// loads the cache, compiles the strings not yet counted, and rewrites both the
// pattern and the compiled file. A lookup tries all eight symmetries of the
// board and picks one of the moves found at random.
//
// Move strings read the letter as the row and the digit as the column.
// Every rewrite goes to a temporary file in the same folder and is renamed
// over the old one, so a process killed mid-write never leaves a truncated book.

#include "JosekiPattern.hpp"
#include "LogSink.hpp"
#include "Random.hpp"
#include "ReversiBoard.hpp"

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Control::AIModule {

class JosekiManager {
public:
    using Row = std::vector<std::string>;

    static constexpr char LEVEL_FILENAME[] = "/jyoseki_level.csv";
    static constexpr char PATTERN_FILENAME[] = "/jyoseki_pattern.csv";
    static constexpr char COMPILED_FILENAME[] = "/jyoseki_compiled.csv";

    // Throws std::runtime_error when a book file cannot be read or written,
    // std::invalid_argument (or std::out_of_range beyond int32) when a count
    // or a compiled disc count is not a decimal integer.
    // Trace lines go to `log`, or to the default console without one.
    explicit JosekiManager(std::string root_filename, std::optional<std::uint64_t> seed = std::nullopt,
                           const LogSink* log = nullptr);

    // A book move (0..63) for black to move against white, or -1.
    // Throws std::out_of_range when the level file has no rows.
    int find_pos(std::uint64_t black, std::uint64_t white);
    // The lookup always uses level row 0.
    void set_level(int level);

    // The entries of one move string, keyed by the disc count before each move.
    std::map<int, JosekiSet> compile(const std::string& kihu);

    static std::vector<Row> open_csv(const std::string& path);
    static void save_csv(const std::string& path, const std::vector<Row>& rows);
    static void save_csv(const std::string& path, const std::vector<std::string>& lines);
    void save_pattern_set();

    static std::array<std::uint64_t, 8> eight_ways(std::uint64_t stone);
    static std::array<int, 8> eight_poses(int pos);
    static std::uint64_t turn_tb(std::uint64_t stone);
    static std::uint64_t turn_lr(std::uint64_t stone);
    static std::uint64_t turn2left(std::uint64_t stone);

private:
    JosekiPattern& _pattern(const std::string& name);

    ReversiBoard board;
    std::vector<Row> _levels;
    std::vector<std::pair<std::string, JosekiPattern>> _pattern_set;  // names in the order first added
    std::unordered_map<std::string, std::size_t> _pattern_index;
    int _level = 0;
    std::string _root_filename;
    Random _rand;
    const LogSink* _log;
};

}  // namespace Control::AIModule
