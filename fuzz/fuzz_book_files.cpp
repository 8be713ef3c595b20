// The opening book's three CSV files (level, pattern, compiled), read from a
// book folder, rewritten, and looked up. The input holds the three files in
// that order, separated by form feeds.
#include "engine/JosekiManager.hpp"
#include "engine/LogSink.hpp"
#include "engine/ReversiBoard.hpp"
#include "fuzz/FuzzFolder.hpp"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <string_view>

using Control::AIModule::JosekiManager;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool quiet = (Control::AIModule::LogSink::setDefaultConsole(nullptr), true);
    (void)quiet;
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    const std::string dir = fuzz::FuzzFolder::path().string();
    for (const char* name :
         {JosekiManager::LEVEL_FILENAME, JosekiManager::PATTERN_FILENAME, JosekiManager::COMPILED_FILENAME}) {
        const std::size_t cut = rest.find('\f');
        fuzz::FuzzFolder::write(dir + name, rest.substr(0, cut));
        rest = cut == std::string_view::npos ? std::string_view{} : rest.substr(cut + 1);
    }

    try {
        JosekiManager book(dir, 1);
        const int move = book.find_pos(Control::AIModule::ReversiBoard::DEFAULT_BLACK,
                                       Control::AIModule::ReversiBoard::DEFAULT_WHITE);
        if (move < -1 || move > 63) std::abort();
    } catch (const std::invalid_argument&) {
    } catch (const std::out_of_range&) {}
    return 0;
}
