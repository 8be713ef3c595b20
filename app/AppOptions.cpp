/*
 * Fills an AppOptions in two passes: the settings loader takes the options it knows and hands back
 * the rest, which CLI11 then parses into the app's own fields. An empty result means the program
 * goes on; a number is the exit code to end with.
 */
#include "app/AppOptions.hpp"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <iostream>

#include "platform/settings/SettingsLoader.hpp"

namespace app {

namespace {
constexpr const char* kSettingsHelp =
    "\nSettings come from $XDG_CONFIG_HOME/ostrel/ostrel.conf, then OSTREL_* variables, then the options\n"
    "--data-dir, --config-dir, --rest-base-url, --storage-base-url (see the README); the api key only\n"
    "from the config file, OSTREL_REST_API_KEY or the local key file.\n";
}

std::optional<int> parseAppOptions(const std::vector<std::string>& arguments, AppOptions& options)
{
    auto loaded = platform::SettingsLoader::load({arguments});
    options.settings = std::move(loaded.settings);
    // Kept for later rather than reported here: AppPhone's constructor writes them out once it has
    // a log.
    options.settingsProblems = std::move(loaded.problems);

    CLI::App cli{"ostrel: the Reversi game in a window (or, with --driver, driven from standard input)", "ostrel"};
    cli.set_version_flag("--version", std::string("ostrel ") + OSTREL_VERSION);
    cli.footer(kSettingsHelp);
    cli.add_flag("--driver", options.driver,
                 "no window: read one command per line on stdin, answer each with one JSON line on stdout "
                 "(drawing offscreen, no sound device)");
    cli.add_flag("--driver-fast", options.driverFast,
                 "with --driver: step frames without waiting for the clock (implies --driver)");
    cli.add_option("--scene", options.scene, "start at this scene instead of the first of the start-up chain");
    cli.add_option("--level", options.level, "with --scene GameMain: the practice level to play (1..100)")
        ->check(CLI::Range(1, 100));
    // CLI11 wants the arguments last-first.
    std::vector<std::string> rest = loaded.remainingArguments;
    std::reverse(rest.begin(), rest.end());
    try {
        cli.parse(rest);
    } catch (const CLI::ParseError& error) {
        // CLI11 throws for --help and --version too. exit() prints the matching text and gives 0
        // for those two; its various error codes are all folded into 2.
        const int code = cli.exit(error);
        return code == 0 ? 0 : 2;
    }
    // Done after the parse, so --driver-fast alone selects the driver as well.
    if (options.driverFast) options.driver = true;
    return std::nullopt;
}

}  // namespace app
