// ostrel-assets: draws the game's sprites and synthesises its sounds into resources/ui.
//   ostrel-assets                      everything, into the source tree's resources/ui
//   ostrel-assets --out DIR --only put,board
//   ostrel-assets --sheet /tmp/sheet.png --only icon_back,icon_home

#include "tools/assets/Catalog.hpp"
#include "tools/assets/ContactSheet.hpp"
#include "tools/assets/PngWriter.hpp"

#include <CLI/CLI.hpp>

#include <exception>
#include <iostream>
#include <set>
#include <string>
#include <thread>
#include <vector>

// The modes are tried in order: --list wins over --sheet, and without either the assets are
// written to the output folder. Exit codes are 0 for success, 2 for a bad command line or an
// invalid argument, and 1 for any other failure.
int main(int argc, char** argv)
{
    CLI::App app{"Draws the game's sprites and synthesises its sounds (resources/ui)."};
    app.set_version_flag("--version", std::string("ostrel-assets ") + OSTREL_VERSION);
    std::string out = std::string(OSTREL_RESOURCE_DIR) + "/ui";
    std::vector<std::string> only;
    std::string sheet;
    int cell = 200, columns = 8;
    bool list = false;
    // hardware_concurrency() may return 0 when the number is not known, hence the lower bound of
    // 1.
    unsigned threads = std::max(1u, std::thread::hardware_concurrency());
    app.add_option("--out", out, "folder to write sprites/, sounds/ and ASSETS.md into")->capture_default_str();
    app.add_option("--only", only, "names of the assets to make (default: all)")->delimiter(',');
    app.add_option("--threads", threads, "sprites drawn side by side (the output does not depend on it)")
        ->capture_default_str();
    app.add_option("--sheet", sheet, "instead: write a preview PNG of the chosen sprites to this file");
    app.add_option("--cell", cell, "preview cell size in px")->capture_default_str();
    app.add_option("--columns", columns, "preview columns")->capture_default_str();
    app.add_flag("--list", list, "print the list of assets (ASSETS.md) and stop");
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // CLI11 also reports --help and --version by throwing. exit() prints the text and gives 0
        // for those, while real mistakes are all turned into 2.
        int code = app.exit(e);
        return e.get_exit_code() == 0 ? code : 2;
    }

    try {
        if (list) {
            std::cout << assets::assetList();
            return 0;
        }
        if (!sheet.empty()) {
            // An empty set means every sprite. The pictures follow the order of the catalogue, not
            // that of --only, and a name that matches no sprite adds no picture.
            std::set<std::string> wanted(only.begin(), only.end());
            std::vector<assets::Image> pictures;
            for (const assets::SpriteSpec& s : assets::sprites())
                if (wanted.empty() || wanted.count(s.name)) pictures.push_back(s.draw());
            assets::writeFile(sheet, assets::encodePng(assets::contactSheet(pictures, cell, columns)));
            std::cout << "ostrel-assets: " << pictures.size() << " sprites in " << sheet << "\n";
            return 0;
        }
        // Unlike the sheet, this gets the names just as they were typed, with an empty list
        // standing for all assets.
        assets::generate(out, only, static_cast<int>(threads));
        std::cout << "ostrel-assets: wrote " << (only.empty() ? "all assets" : std::to_string(only.size()) + " assets")
                  << " to " << out << "\n";
    } catch (const std::invalid_argument& e) {
        // This handler has to come before the one for std::exception, which is a base class of
        // invalid_argument and would otherwise take it and return 1.
        std::cerr << "ostrel-assets: " << e.what() << "\n";
        return 2;
    } catch (const std::exception& e) {
        std::cerr << "ostrel-assets: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
