/*
 * Renames a damaged file inside the phone's data folder and logs the outcome either way. The
 * rename reports through an error_code, so a failure comes back as false and not as an exception.
 */
#include "game/savedata/SetAside.hpp"

#include "platform/runtime/AppContext.hpp"
#include "platform/storage/PhoneStorage.hpp"

#include <filesystem>
#include <system_error>

namespace SaveData {

bool SetAside(const std::string& name, const std::string& reason)
{
    auto& log = platform::AppContext::current().log();
    const auto& folder = platform::PhoneStorage::current().dataFolder();
    const auto from = folder.resolve(name);
    const auto to = folder.resolve(name + ".bad");
    std::error_code error;
    if (from && to) std::filesystem::rename(*from, *to, error);
    // A name that did not resolve skips the rename and leaves error clear, so it needs its own
    // test here.
    if (!from || !to || error) {
        log.error("Damaged save file " + name + " (" + reason + ") could not be set aside");
        return false;
    }
    log.warning("Damaged save file " + name + " (" + reason + ") set aside as " + name + ".bad");
    return true;
}

}  // namespace SaveData
