#pragma once
// Files that must survive a crash: the new content goes to a temporary file
// in the same folder, is flushed to disk, then renamed over the old one (and
// the folder entry flushed), so a reader sees the old file or the new one,
// never a torn mix.

#include <sys/types.h>
#include <filesystem>
#include <string>
#include <string_view>

namespace platform {

class AtomicFile {
public:
    // Replaces path with bytes. Empty on success, else a reason.
    static std::string write(const std::filesystem::path& path, std::string_view bytes, mode_t mode = 0644);

    // Creates path with bytes only when it does not exist yet (two racing
    // creators: one wins, the other finds the winner's complete file).
    // Returns false when path already existed; a reason goes to error on failure.
    static bool createIfAbsent(const std::filesystem::path& path, std::string_view bytes, mode_t mode,
                               std::string& error);
};

}  // namespace platform
