#pragma once
// The opening-book files the engine reads from the phone's data folder,
// copied there from the read-only resources. Every engine player needs all
// three files, so a copy is made whenever any of them is missing; the
// compiled file is only a cache, so writing it again is harmless.

#include "platform/storage/DataFolder.hpp"
#include "platform/storage/Resources.hpp"

#include <string_view>

namespace SetUpApp {

class JyosekiFiles {
public:
    // The current phone's data folder and resources.
    static void CheckLoadedJyosekiFile();
    // True when a copy was made.
    static bool CheckLoadedJyosekiFile(const platform::DataFolder& dataFolder, const platform::Resources& resources);
    // Every file of a resource folder written to the same folder name in the
    // data folder, as name + "." + extension; false when any write failed.
    static bool MoveDirectoryFromResourcesToPersistent(const platform::DataFolder& dataFolder,
                                                       const platform::Resources& resources,
                                                       std::string_view resourceFolder, std::string_view extension);
};

}  // namespace SetUpApp
