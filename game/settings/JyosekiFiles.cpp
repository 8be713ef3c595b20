/*
 * Makes sure the engine's opening-book files are in the data folder, copying them from the
 * resources when needed. The check looks only at whether the files exist, not at their contents.
 * One missing file causes the whole resource folder to be copied again.
 */
#include "game/settings/JyosekiFiles.hpp"

#include "engine/JosekiManager.hpp"
#include "foundation/DefineValues.hpp"
#include "platform/log/Log.hpp"
#include "platform/runtime/AppContext.hpp"
#include "platform/storage/PhoneStorage.hpp"

#include <string>

namespace SetUpApp {

void JyosekiFiles::CheckLoadedJyosekiFile()
{
    auto& storage = platform::PhoneStorage::current();
    CheckLoadedJyosekiFile(storage.dataFolder(), storage.resources());
}

bool JyosekiFiles::CheckLoadedJyosekiFile(const platform::DataFolder& dataFolder, const platform::Resources& resources)
{
    using Control::AIModule::JosekiManager;
    // The file names are appended without a separator. This path and the copy's target have to
    // mean the same folder, or the check would stay false and the copy would run on every call.
    const std::string folder = DefineValues::MergedPath();
    const bool complete = dataFolder.exists(folder + JosekiManager::PATTERN_FILENAME) &&
        dataFolder.exists(folder + JosekiManager::LEVEL_FILENAME) &&
        dataFolder.exists(folder + JosekiManager::COMPILED_FILENAME);
    if (complete) return false;
    if (!MoveDirectoryFromResourcesToPersistent(dataFolder, resources, DefineValues::JyosekiDirectoryPath, "csv"))
        platform::AppContext::current().log().warning("The opening-book files could not all be written.");
    // True means a copy was attempted, even if some writes failed; failures show only in the log.
    return true;
}

bool JyosekiFiles::MoveDirectoryFromResourcesToPersistent(const platform::DataFolder& dataFolder,
                                                          const platform::Resources& resources,
                                                          std::string_view resourceFolder, std::string_view extension)
{
    // For folder "book", item "a" and extension "csv" the target is the separator plus "book", and
    // the file is that plus the separator and "a.csv".
    const std::string target = std::string(DefineValues::SplitChar) + std::string(resourceFolder);
    dataFolder.createDirectories(target);
    bool allWritten = true;
    for (const auto& item : resources.loadAll(resourceFolder)) {
        const std::string name = target + DefineValues::SplitChar + item.name + "." + std::string(extension);
        // The write stands left of &&, so it still runs after an earlier failure and the remaining
        // files are copied.
        allWritten = dataFolder.writeBytes(name, item.bytes) && allWritten;
    }
    return allWritten;
}

}  // namespace SetUpApp
