/*
 * Reads a typed line on a background task and turns it into a square number.
 */
#include "ReversiConsoleInput.hpp"

#include "IntegerText.hpp"

#include <stdexcept>

namespace Control::AIModule {

std::future<std::string> ReversiConsoleInput::GetInputAsync()
{
    return std::async(std::launch::async, [this] {
        std::string line;
        if (!std::getline(_in, line)) throw std::runtime_error("end of the console input");
        return line;
    });
}

std::future<int> ReversiConsoleInput::search()
{
    std::cout << "Input number" << std::flush;
    return std::async(std::launch::async, [this] {
        // get waits for the reading task and rethrows its error, so the end of the input reaches
        // the caller through this task's future.
        const std::string line = GetInputAsync().get();
        if (const auto value = parseInt32(line)) return *value;
        std::cout << "Unable to parse '" + line + "'\n";
        return 0;
    });
}

}  // namespace Control::AIModule
