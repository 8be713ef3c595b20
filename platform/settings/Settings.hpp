#pragma once
// Where the app finds its servers, ids and folders. One value object, filled by
// SettingsLoader from defaults, the config file, OSTREL_* variables and the
// command line (later sources win). Defaults point at the local stand-in
// server on loopback, so a fresh checkout plays without any set-up.

#include <chrono>
#include <filesystem>
#include <string>

namespace platform {

struct Settings {
    std::filesystem::path dataDir;  // the phone's private data folder
    std::filesystem::path configDir;  // holds the config file and the local api key
    std::filesystem::path stateDir;  // logs and the analytics event file

    std::string restBaseUrl = "http://127.0.0.1:8765/v1/";
    std::string apiKey;  // a secret: never logged (see describe())
    std::string storageBaseUrl = "http://127.0.0.1:8765";
    std::string roomHost = "127.0.0.1";
    int roomPort = 8766;
    // Room writes made every frame (the match clocks) go out this many times a second.
    int roomSendRate = 10;
    std::string backendTitleId = "local-title";
    std::string adsAppId = "local-ads-app";
    std::string adsBannerId = "local-banner";
    std::string adsInterstitialId = "local-interstitial";
    std::string storeUrl = "https://example.com/ostrel";

    // The time between two sends at the room send rate.
    std::chrono::milliseconds roomSendInterval() const { return std::chrono::milliseconds(1000 / roomSendRate); }

    // The maintenance-state file on the object storage.
    std::string maintenanceStateUrl() const;

    // Every setting as "key = value" lines, with the api key masked.
    std::string describe() const;
};

}  // namespace platform
