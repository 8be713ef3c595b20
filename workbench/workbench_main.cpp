// ostrel-workbench: the developers' console match program (engine against
// engine over two series of games, with analysis logs and a result block).

#include "ReversiControl.hpp"

#include <CLI/CLI.hpp>

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <string>

// Exit status is 0 after a finished run, help or version text, 1 when the folder setup or the
// match fails, and 2 for a bad command line.
int main(int argc, char** argv)
{
    CLI::App app{
        "ostrel-workbench: two series of 30 games between engine v1.0.6 (level 0) and v1.0.7 (level 23),\n"
        "one with each colour, then the wins per version. The working folder must hold the opening\n"
        "book folder JyosekiCSV (rewritten at start) and a folder LOG for the analysis logs.\n"
        "Every engine answer takes at least a second, so a run lasts an hour or more."};
    app.set_version_flag("--version", std::string("ostrel-workbench ") + OSTREL_VERSION);
    std::string dataDir;
    app.add_option("--data-dir", dataDir, "work in this folder instead of the current one");

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // CLI11 also throws for --help and --version; exit() prints the fitting text and returns 0
        // for those, and its various error codes are folded into 2.
        return app.exit(e) == 0 ? 0 : 2;
    }

    namespace fs = std::filesystem;
    // This must come before the folder checks, whose relative names are resolved against the
    // working folder. Without --data-dir the current folder stays in use.
    if (!dataDir.empty() && ::chdir(dataDir.c_str()) != 0) {
        std::cerr << "ostrel-workbench: cannot work in " << dataDir << ": " << std::strerror(errno) << "\n";
        return 1;
    }
    for (const char* folder : {"JyosekiCSV", "LOG"}) {
        // Checking here ends the program before any game starts; a plain file with the right name
        // is refused too.
        if (!fs::is_directory(folder)) {
            std::cerr << "ostrel-workbench: the working folder has no " << folder << " folder\n";
            return 1;
        }
    }

    // A developer follows the games as they are played.
    std::cout << std::unitbuf;
    try {
        Contorl::ReversiControl::Main({});
    } catch (const std::exception& e) {
        std::cerr << "ostrel-workbench: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
