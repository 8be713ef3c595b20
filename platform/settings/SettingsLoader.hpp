#pragma once
// The one place that reads settings: defaults, then the config file
// ($XDG_CONFIG_HOME/ostrel/ostrel.conf, "key = value" lines), then OSTREL_*
// environment variables, then command-line options; a later source wins.
//
// Keys, with their variable and option: data_dir (OSTREL_DATA_DIR,
// --data-dir), state_dir, rest.base_url (OSTREL_REST_BASE_URL,
// --rest-base-url), rest.api_key, storage.base_url, room.host, room.port,
// backend.title_id, ads.app_id, ads.banner_id, ads.interstitial_id, store.url;
// the config folder itself only through OSTREL_CONFIG_DIR / --config-dir.
//
// The api key is a secret: it has no command-line option (other users can
// read command lines), it never appears in a problem text, and when none is
// configured a random per-install key is kept in a 0600 file in the config
// folder, which the local server reads too. No key is compiled in.

#include "platform/settings/Settings.hpp"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace platform {

struct SettingsSources {
    std::vector<std::string> arguments;  // without the program name
    // Looks up an environment variable; the process environment by default.
    std::function<std::optional<std::string>(const std::string&)> environment = processEnvironment;

    static std::optional<std::string> processEnvironment(const std::string& name);
};

struct LoadedSettings {
    Settings settings;
    std::vector<std::string> problems;  // readable, free of secrets
    std::vector<std::string> remainingArguments;  // what was not a settings option
};

class SettingsLoader {
public:
    static LoadedSettings load(const SettingsSources& sources);

    static constexpr const char* kConfigFileName = "ostrel.conf";
    static constexpr const char* kLocalApiKeyFileName = "local-api-key";
};

}  // namespace platform
