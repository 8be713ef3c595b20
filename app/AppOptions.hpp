#pragma once
// The command line of `ostrel`: the settings options (SettingsLoader), then the
// app's own. --help and --version print and end; a usage error ends with 2.
#include <optional>
#include <string>
#include <vector>

#include "platform/settings/Settings.hpp"

namespace app {

struct AppOptions {
    platform::Settings settings;
    std::vector<std::string> settingsProblems;
    bool driver = false;  // commands on stdin, answers on stdout, no window
    bool driverFast = false;  // the driver steps frames without waiting
    std::string scene;  // the scene to start at; empty: the first of the start-up list
    int level = 1;  // the practice level when the game scene is the start scene
};

// The exit code when the program should end now (help, version, usage error).
std::optional<int> parseAppOptions(const std::vector<std::string>& arguments, AppOptions& options);

}  // namespace app
