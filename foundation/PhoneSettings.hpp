#pragma once
// The settings a phone runs with (REST base URL, api key, storage host, store page):
// the app installs what SettingsLoader read into each phone's slots, tests install
// their own; a phone without them uses the loopback defaults.
#include "platform/settings/Settings.hpp"

namespace platform {
class AppContext;
}

class PhoneSettings {
public:
    static platform::Settings& Install(platform::AppContext& context, platform::Settings settings);
    static const platform::Settings& Of(platform::AppContext& context);
    static const platform::Settings& Current();
};
