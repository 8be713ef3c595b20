// Move strings: the game's record notation (replayed on a board) and the
// opening book's move strings that the engine compiles into positions.
#include "engine/JosekiManager.hpp"
#include "engine/LogSink.hpp"
#include "fuzz/FuzzFolder.hpp"
#include "game/record/RecordConvert.hpp"
#include "game/record/RecordData.hpp"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <string_view>

namespace {

using PlayRecord::ExportRecords::RecordConvert;
using PlayRecord::Playing::RecordData;

// Builds the book on the first call and reuses it for later inputs, which saves writing and
// loading files each time. The three files are written empty before the constructor runs. The
// object is never deleted, so no destructor runs for it at exit.
Control::AIModule::JosekiManager& emptyBook()
{
    static Control::AIModule::JosekiManager* book = [] {
        Control::AIModule::LogSink::setDefaultConsole(nullptr);
        const std::filesystem::path& dir = fuzz::FuzzFolder::path();
        for (const char* name :
             {Control::AIModule::JosekiManager::LEVEL_FILENAME, Control::AIModule::JosekiManager::PATTERN_FILENAME,
              Control::AIModule::JosekiManager::COMPILED_FILENAME})
            fuzz::FuzzFolder::write(dir.string() + name, "");
        return new Control::AIModule::JosekiManager(dir.string(), 1);
    }();
    return *book;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    try {
        (void)RecordConvert::ConvertToGridFromReversiRecord(text);
    } catch (const std::runtime_error&) {}

    // A separate try block, so a text the converter above refuses is still replayed here.
    // Exceptions other than runtime_error are not caught and fail the run.
    try {
        RecordData record(GridState::Black, "uuid", "name", text, GridState::None);
        // A string that replays writes back as the same moves.
        const std::string again = record.GetGeneralReversiRecordString();
        // A move takes two characters, so an odd last one is dropped: for a text of 5 characters,
        // 4 must come back and match its start.
        if (again.size() != (text.size() / 2) * 2 || text.compare(0, again.size(), again) != 0) std::abort();
        int black = 0, white = 0;
        record.CountStoneAtEnd(black, white);
        // The board starts with 4 stones and each move adds one, while flips change only colours.
        // Two moves, or 4 characters, must therefore leave 6 stones.
        if (black + white != 4 + static_cast<int>(again.size() / 2)) std::abort();
    } catch (const std::runtime_error&) {}

    // Outside any try block, so compile has to cope with whatever text it gets, and it may return
    // at most one entry per two characters.
    const auto entries = emptyBook().compile(std::string(text));
    if (entries.size() > text.size() / 2) std::abort();
    return 0;
}
