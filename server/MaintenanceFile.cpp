/*
 * Keeps a small JSON file in the data directory with the maintenance flag, its texts and the
 * latest app versions. Read returns the raw text without parsing it, and Write replaces the file
 * whole; both, like Remove, hold the one mutex.
 */
#include "server/MaintenanceFile.hpp"

#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace server {

MaintenanceFile::MaintenanceFile(std::filesystem::path dataDir, std::string appVersion)
    : _path(std::move(dataDir) / FileName), _appVersion(std::move(appVersion))
{}

std::string MaintenanceFile::Compose(const MaintenanceState& state)
{
    nlohmann::ordered_json json;
    json["isMaintenance"] = state.isMaintenance;
    json["title"] = state.title;
    json["message"] = state.message;
    json["ios_latest_version"] = state.iosLatestVersion;
    json["android_latest_version"] = state.androidLatestVersion;
    // Invalid UTF-8 in a text is replaced, where dump would by default throw. The indent of -1
    // keeps the output on one line.
    return json.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

MaintenanceState MaintenanceFile::DefaultState() const
{
    MaintenanceState state;
    state.iosLatestVersion = _appVersion;
    state.androidLatestVersion = _appVersion;
    return state;
}

std::optional<std::string> MaintenanceFile::Read() const
{
    std::lock_guard lock(_mutex);
    std::ifstream in(_path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void MaintenanceFile::Write(const std::string& text)
{
    std::lock_guard lock(_mutex);
    const std::filesystem::path temporary = _path.string() + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << text;
        // Closing flushes, so a full disk shows in the check below, before the old file is
        // replaced.
        out.close();
        if (!out) throw std::runtime_error("cannot write " + temporary.string());
    }
    // The temporary is in the same directory, so the rename swaps the files in one step and the
    // path never holds half a text.
    std::filesystem::rename(temporary, _path);
}

void MaintenanceFile::WriteDefault()
{
    Write(Compose(DefaultState()));
}

void MaintenanceFile::WriteDefaultIfMissing()
{
    if (!std::filesystem::exists(_path)) WriteDefault();
}

void MaintenanceFile::Remove()
{
    std::lock_guard lock(_mutex);
    std::filesystem::remove(_path);
}

}  // namespace server
