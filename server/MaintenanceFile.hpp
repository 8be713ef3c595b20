#pragma once

// The maintenance-state file that the app reads before it lets the user play. It lives in the
// server's data folder and is served as is; writes go to a temporary file that is renamed over
// the old one, so a reader never sees half a file.

#include <filesystem>
#include <mutex>
#include <optional>
#include <string>

namespace server {

struct MaintenanceState {
    bool isMaintenance = false;
    std::string title;
    std::string message;
    std::string iosLatestVersion;
    std::string androidLatestVersion;
};

class MaintenanceFile {
public:
    static constexpr const char* FileName = "MaintenanceState.json";

    // appVersion: the version that the default file names as the latest on both platforms.
    MaintenanceFile(std::filesystem::path dataDir, std::string appVersion);

    static std::string Compose(const MaintenanceState& state);

    // The file's text; nullopt when there is no file.
    std::optional<std::string> Read() const;

    void Write(const std::string& text);
    void WriteDefault();
    void WriteDefaultIfMissing();
    void Remove();

    MaintenanceState DefaultState() const;

private:
    std::filesystem::path _path;
    std::string _appVersion;
    mutable std::mutex _mutex;
};

}  // namespace server
