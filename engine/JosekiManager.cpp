/*
 * Loads an opening book from CSV files, extends it with newly added move strings and answers
 * positions with a stored move. Construction does all the file work: cached entries come first,
 * then strings beyond each row's count are replayed on the one board member, and two of the files
 * are written back. A lookup then works from memory, comparing eight images of the position with
 * the stored ones and turning a hit back to the real board. Patterns are reached by name through
 * an index into a vector, so the two must grow together.
 */
#include "JosekiManager.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <stdexcept>

namespace Control::AIModule {

namespace {

std::runtime_error fileError(const std::string& what, const std::string& path, int err)
{
    return std::runtime_error(what + " " + path + ": " + std::strerror(err));
}

std::string readFile(const std::string& path)
{
    // The deleter closes the file on the throwing paths as well.
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> f(std::fopen(path.c_str(), "rb"), &std::fclose);
    if (!f) throw fileError("cannot open", path, errno);
    std::string bytes;
    char buf[65536];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f.get())) > 0) bytes.append(buf, n);
    // fread returns 0 both at the end and on an error; only ferror tells them apart.
    if (std::ferror(f.get())) throw fileError("cannot read", path, errno);
    return bytes;
}

// UTF-8 with a leading byte-order mark dropped and each ill-formed sequence
// replaced by U+FFFD, as a UTF-8 text reader gives it; well-formed text passes
// through unchanged, so a rewrite keeps its bytes.
std::string decodeUtf8(const std::string& in)
{
    static constexpr char REPLACEMENT[] = "\xEF\xBF\xBD";
    std::size_t i = in.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
    std::string out;
    out.reserve(in.size());
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(in[k]); };
    while (i < in.size()) {
        const unsigned char b = byte(i);
        if (b < 0x80) {
            out += static_cast<char>(b);
            ++i;
            continue;
        }
        int need = 0;
        // Bounds for the second byte alone. The narrowed cases keep out overlong forms (E0, F0),
        // surrogates (ED) and values above U+10FFFF (F4); the loop widens the range again for the
        // bytes after it.
        unsigned char lower = 0x80, upper = 0xBF;
        if (b >= 0xC2 && b <= 0xDF) need = 1;
        else if (b == 0xE0) need = 2, lower = 0xA0;
        else if (b == 0xED) need = 2, upper = 0x9F;
        else if (b >= 0xE1 && b <= 0xEF) need = 2;
        else if (b == 0xF0) need = 3, lower = 0x90;
        else if (b == 0xF4) need = 3, upper = 0x8F;
        else if (b >= 0xF1 && b <= 0xF3) need = 3;
        std::size_t j = i + 1;
        int got = 0;
        while (got < need && j < in.size() && byte(j) >= lower && byte(j) <= upper) {
            lower = 0x80;
            upper = 0xBF;
            ++j;
            ++got;
        }
        if (need > 0 && got == need) out.append(in, i, j - i);
        else out += REPLACEMENT;
        // Decoding resumes at the byte that broke the sequence, so E2 82 41 gives one U+FFFD and
        // then "A". A byte that cannot lead a sequence has need = 0 and is replaced alone.
        i = j;
    }
    return out;
}

void writeFileReplacing(const std::string& path, const std::string& bytes)
{
    std::string tmp = path + ".XXXXXX";
    const int fd = ::mkstemp(tmp.data());
    if (fd < 0) throw fileError("cannot write", path, errno);
    bool ok = true;
    // write may accept only part of the data, so the offset advances by what was taken; an
    // interrupted call is tried again.
    for (std::size_t off = 0; ok && off < bytes.size();) {
        const ssize_t w = ::write(fd, bytes.data() + off, bytes.size() - off);
        if (w >= 0) off += static_cast<std::size_t>(w);
        else ok = errno == EINTR;
    }
    struct stat st {};
    // mkstemp creates the file readable by its owner only, so the permissions of the file being
    // replaced are copied, or 0644 is used when there is none.
    const mode_t mode = ::stat(path.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0644;
    // The data is flushed before the rename; otherwise a system crash could leave the new name on
    // incomplete contents.
    ok = ok && ::fchmod(fd, mode) == 0 && ::fsync(fd) == 0;
    // Copied now because close and unlink may overwrite errno.
    int err = errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        err = errno;
    }
    if (ok && ::rename(tmp.c_str(), path.c_str()) != 0) {
        ok = false;
        err = errno;
    }
    if (!ok) {
        ::unlink(tmp.c_str());
        throw fileError("cannot write", path, err);
    }
}

// Splits at every comma, with no quoting. Empty fields are kept: "a,,b" gives three fields, and a
// trailing comma adds an empty one.
JosekiManager::Row splitFields(const std::string& line)
{
    JosekiManager::Row fields;
    std::size_t start = 0;
    for (std::size_t comma; (comma = line.find(',', start)) != std::string::npos; start = comma + 1)
        fields.push_back(line.substr(start, comma - start));
    fields.push_back(line.substr(start));
    return fields;
}

}  // namespace

JosekiManager::JosekiManager(std::string root_filename, std::optional<std::uint64_t> seed, const LogSink* log)
    : _root_filename(std::move(root_filename)), _rand(seed), _log(log)
{
    _levels = open_csv(_root_filename + LEVEL_FILENAME);
    const std::vector<Row> compiled = open_csv(_root_filename + COMPILED_FILENAME);
    std::vector<Row> patternRows = open_csv(_root_filename + PATTERN_FILENAME);
    LogSink::write(_log, std::to_string(compiled.size()) + "\n");

    for (const Row& row : compiled) {
        // Fields are name, disc count, mover's stones, opponent's stones and move. A row of
        // another length is not loaded and so is not carried into the rewritten file.
        if (row.size() != 5) continue;
        _pattern(row[0]).Add(parse_decimal_int(row[1]), JosekiSet{row[2], row[3], row[4]});
    }

    for (Row& row : patternRows) {
        if (row.size() < 3) continue;
        const std::size_t n = row.size();
        // A negative count would compile the name and description fields as moves.
        const std::size_t counted = static_cast<std::size_t>(std::max(parse_decimal_int(row[1]), 0));
        // The reference points into a vector and holds only until _pattern adds another name;
        // nothing in the loop below does.
        JosekiPattern& pattern = _pattern(row[0]);
        // Fields 0 to 2 are not moves. With five fields and a count of 1, i starts at 4, so just
        // the last string is compiled and the count becomes 2.
        for (std::size_t i = counted + 3; i < n; ++i)
            for (const auto& [stones, set] : compile(row[i])) pattern.Add(stones, set);
        row[1] = std::to_string(n - 3);
    }
    LogSink::write(_log, "Compile end\n");

    save_csv(_root_filename + PATTERN_FILENAME, patternRows);
    save_pattern_set();
    LogSink::write(_log, "End Intit\n");
}

JosekiPattern& JosekiManager::_pattern(const std::string& name)
{
    // The current size is the index the new element gets from emplace_back below. Indexes stay
    // valid because nothing is removed or reordered.
    const auto [it, added] = _pattern_index.try_emplace(name, _pattern_set.size());
    if (added) _pattern_set.emplace_back(name, JosekiPattern{});
    return _pattern_set[it->second].second;
}

void JosekiManager::set_level(int) {}

// Replays the string from the starting board and stores each position as the player to move sees
// it. A refused move ends the replay but keeps the entries before it; an odd last character is
// ignored.
std::map<int, JosekiSet> JosekiManager::compile(const std::string& kihu)
{
    std::map<int, JosekiSet> entries;
    board.reset();
    for (std::size_t i = 0; i + 1 < kihu.size(); i += 2) {
        const int letter = static_cast<unsigned char>(kihu[i]);
        const int digit = static_cast<unsigned char>(kihu[i + 1]);
        // "d3" gives 3 * 8 + 2 = 26.
        const int square = (letter - 'a') * 8 + (digit - '1');
        const bool blackMoves = board.isSente();
        // Both sides must be read before put changes the board.
        const std::string me = joseki_hex(blackMoves ? board.curBlack() : board.curWhite());
        const std::string en = joseki_hex(blackMoves ? board.curWhite() : board.curBlack());
        if (!board.put(square)) break;
        // Play starts with four discs and each move adds one, so the first move is keyed 4 and the
        // second 5.
        entries.emplace(4 + static_cast<int>(i / 2), JosekiSet{me, en, std::to_string(square)});
    }
    return entries;
}

std::vector<JosekiManager::Row> JosekiManager::open_csv(const std::string& path)
{
    const std::string text = decodeUtf8(readFile(path));
    std::vector<Row> rows;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string::npos) end = text.size();
        // The empty piece between "\r" and "\n" is dropped here, as are blank lines.
        if (end > start) rows.push_back(splitFields(text.substr(start, end - start)));
        start = end + 1;
    }
    return rows;
}

void JosekiManager::save_csv(const std::string& path, const std::vector<Row>& rows)
{
    std::vector<std::string> lines;
    lines.reserve(rows.size());
    for (const Row& row : rows) {
        std::string line;
        for (std::size_t i = 0; i < row.size(); ++i) {
            if (i > 0) line += ',';
            line += row[i];
        }
        lines.push_back(std::move(line));
    }
    save_csv(path, lines);
}

void JosekiManager::save_csv(const std::string& path, const std::vector<std::string>& lines)
{
    std::string bytes;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // Separators go between lines only, so the file has no final line break and an empty list
        // gives an empty file.
        if (i > 0) bytes += "\r\n";
        bytes += lines[i];
    }
    writeFileReplacing(path, bytes);
}

// Writes the whole in-memory book, putting the name in front of each packed line because the
// constructor expects it as field 0.
void JosekiManager::save_pattern_set()
{
    std::vector<std::string> lines;
    for (const auto& [name, pattern] : _pattern_set)
        for (const std::string& line : pattern.pack()) lines.push_back(name + "," + line);
    save_csv(_root_filename + COMPILED_FILENAME, lines);
}

int JosekiManager::find_pos(std::uint64_t black, std::uint64_t white)
{
    // For image i, the entry of eight_poses that undoes it (5 and 6 are the two quarter turns).
    static constexpr std::array<int, 8> inv{0, 1, 2, 3, 4, 6, 5, 7};
    const auto bs = eight_ways(black);
    const auto ws = eight_ways(white);
    const Row& names = _levels.at(static_cast<std::size_t>(_level));
    LogSink::write(_log, "Try to find pattern\n");

    std::vector<int> candidates;
    for (const std::string& name : names) {
        if (const auto it = _pattern_index.find(name); it != _pattern_index.end()) {
            const JosekiPattern& pattern = _pattern_set[it->second].second;
            for (std::size_t i = 0; i < 8; ++i) {
                const int p = pattern.find_pos(bs[i], ws[i]);
                if (p == -1) continue;
                const int q = eight_poses(p)[static_cast<std::size_t>(inv[i])];
                // The first hit is entered three times in total, which favours it: hits 19 and
                // then 26 give 19, 19, 19, 26.
                if (candidates.empty()) candidates.insert(candidates.end(), 2, q);
                candidates.push_back(q);
            }
        }
        // Three hits fill five entries, so later names are then skipped. The check follows a whole
        // pattern, so its eight images are always tried.
        if (candidates.size() >= 5) break;
    }
    if (candidates.empty()) return -1;
    return candidates[static_cast<std::size_t>(_rand.nextInt(0, static_cast<int>(candidates.size())))];
}

// The order of the images must match eight_poses index by index, since find_pos pairs them through
// inv.
std::array<std::uint64_t, 8> JosekiManager::eight_ways(std::uint64_t stone)
{
    const std::uint64_t t = turn2left(stone);
    return {stone, turn_lr(stone), turn_tb(stone), turn_lr(turn_tb(stone)),
            t,     turn_lr(t),     turn_tb(t),     turn_lr(turn_tb(t))};
}

std::array<int, 8> JosekiManager::eight_poses(int pos)
{
    const int r = pos >> 3, c = pos & 7;
    return {pos,       r * 8 + (7 - c), (7 - r) * 8 + c, (7 - r) * 8 + (7 - c),
            c * 8 + r, c * 8 + (7 - r), (7 - c) * 8 + r, (7 - c) * 8 + (7 - r)};
}

// Row r becomes row 7 - r: the bytes reversed.
std::uint64_t JosekiManager::turn_tb(std::uint64_t stone)
{
    return __builtin_bswap64(stone);
}

// Column c becomes column 7 - c: the bits of each byte reversed.
std::uint64_t JosekiManager::turn_lr(std::uint64_t stone)
{
    // Swaps neighbouring bits, then pairs, then halves of each byte: 0x01 becomes 0x02, 0x08 and
    // finally 0x80.
    stone = ((stone >> 1) & 0x5555555555555555ULL) | ((stone & 0x5555555555555555ULL) << 1);
    stone = ((stone >> 2) & 0x3333333333333333ULL) | ((stone & 0x3333333333333333ULL) << 2);
    return ((stone >> 4) & 0x0F0F0F0F0F0F0F0FULL) | ((stone & 0x0F0F0F0F0F0F0F0FULL) << 4);
}

// The square of row r and column c moves to row c and column r.
std::uint64_t JosekiManager::turn2left(std::uint64_t stone)
{
    // Transposes by swapping 4x4 blocks, then 2x2 blocks, then single squares across the diagonal.
    // Bit 1 (row 0, column 1) is untouched by the first two steps and moves to bit 8 in the last.
    std::uint64_t t = 0x0F0F0F0F00000000ULL & (stone ^ (stone << 28));
    stone ^= t ^ (t >> 28);
    t = 0x3333000033330000ULL & (stone ^ (stone << 14));
    stone ^= t ^ (t >> 14);
    t = 0x5500550055005500ULL & (stone ^ (stone << 7));
    return stone ^ t ^ (t >> 7);
}

}  // namespace Control::AIModule
