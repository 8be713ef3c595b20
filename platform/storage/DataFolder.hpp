#pragma once
// The phone's private data folder. Game code names files relative to it, as
// "/SoloRecord.json" or "/Record/bob_0.json" (a leading "/" is allowed, since
// the game appends its names to the folder's path). A name with a ".."
// part, or one that is empty, is refused rather than resolved: parts of file
// names come from the server (a player's name), so no name may leave the
// folder. Failures come back as values.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class DataFolder {
public:
    // The folder is created on first write.
    explicit DataFolder(std::filesystem::path root);

    const std::filesystem::path& root() const { return _root; }
    // The folder as text without a trailing separator, for names appended to it.
    std::string dataPath() const { return _root.string(); }

    // The full path of a name inside the folder; none for a refused name.
    std::optional<std::filesystem::path> resolve(std::string_view name) const;

    bool exists(std::string_view name) const;
    bool createDirectories(std::string_view name) const;
    // Replaces the file atomically; creates missing parent folders.
    bool writeBytes(std::string_view name, std::string_view bytes) const;
    std::optional<std::string> readText(std::string_view name) const;
    // True when the file or empty folder is gone afterwards.
    bool remove(std::string_view name) const;
    // Names of the regular files directly in a folder, in name order.
    std::vector<std::string> listFiles(std::string_view folder) const;

private:
    std::filesystem::path _root;
};

// Reads a whole file; none when it cannot be read.
std::optional<std::string> readWholeFile(const std::filesystem::path& path);

}  // namespace platform
