/*
 * Derives text from the settings without changing them: the address of the maintenance file and a
 * printable summary.
 */
#include "platform/settings/Settings.hpp"

#include <sstream>

namespace platform {

std::string Settings::maintenanceStateUrl() const
{
    // Works on a copy and strips trailing slashes, so "host", "host/" and "host//" all give
    // "host/games/..." with a single slash.
    std::string base = storageBaseUrl;
    while (!base.empty() && base.back() == '/') base.pop_back();
    return base + "/games/ostrel/MaintenanceState.json";
}

std::string Settings::describe() const
{
    std::ostringstream out;
    // The lines are listed by hand, so a new field appears only once added here; a secret one
    // needs the treatment of apiKey, which shows only whether it is set.
    out << "data_dir = " << dataDir.string() << '\n'
        << "config_dir = " << configDir.string() << '\n'
        << "state_dir = " << stateDir.string() << '\n'
        << "rest.base_url = " << restBaseUrl << '\n'
        << "rest.api_key = " << (apiKey.empty() ? "(none)" : "(set)") << '\n'
        << "storage.base_url = " << storageBaseUrl << '\n'
        << "room.host = " << roomHost << '\n'
        << "room.port = " << roomPort << '\n'
        << "room.send_rate = " << roomSendRate << '\n'
        << "backend.title_id = " << backendTitleId << '\n'
        << "ads.app_id = " << adsAppId << '\n'
        << "ads.banner_id = " << adsBannerId << '\n'
        << "ads.interstitial_id = " << adsInterstitialId << '\n'
        << "store.url = " << storeUrl << '\n';
    return out.str();
}

}  // namespace platform
