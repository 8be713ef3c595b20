#pragma once
// The opening book in front of a search, as the book-playing module versions
// consult it: unless the book is off or the position is the one of the
// previous call (a caller asking again after refusing the answer gets a real
// search).

#include "JosekiManager.hpp"
#include "LogSink.hpp"

#include <cstdint>
#include <optional>
#include <string>

namespace Control::AIModule {

class BookFirst {
public:
    // The book's generator seed is derived from the module's seed. Its trace lines go
    // to `log` (the module's), or to the default console without one.
    BookFirst(const std::string& josekiPath, std::optional<std::uint64_t> moduleSeed, const LogSink* log = nullptr);

    // The book's move for (me, en), or -1 when the search must run. Prints the
    // book trace lines either way.
    int move(std::uint64_t me, std::uint64_t en, bool enabled);
    // After a search: (me, en) is the position of the previous call.
    void searched(std::uint64_t me, std::uint64_t en);

    void set_level(int level) { _patterns.set_level(level); }

private:
    const LogSink* _log;
    JosekiManager _patterns;
    std::uint64_t _before_black = 0;
    std::uint64_t _before_white = 0;
};

}  // namespace Control::AIModule
