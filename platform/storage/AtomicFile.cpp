/*
 * Puts complete content under a file name in one step. Both public calls first fill and flush a
 * temporary file beside the target; write then renames it over the target, while createIfAbsent
 * links it to a name that must still be free. Errors travel as text, and an empty string means
 * none.
 */
#include "platform/storage/AtomicFile.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>

namespace platform {

namespace {

namespace fs = std::filesystem;

// Reads errno, so it must be called before any other system call can change it.
std::string reason(const char* what)
{
    return std::string(what) + ": " + std::strerror(errno);
}

// A new, unlinked-on-failure temporary file next to path, holding bytes on disk.
std::string writeTemporary(const fs::path& path, std::string_view bytes, mode_t mode, std::string& tmpName)
{
    const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
    // For "a.json" the pattern is ".a.json.tmp-XXXXXX". Staying in the target's folder keeps both
    // names on one filesystem, which rename and link require.
    std::string pattern = (folder / ("." + path.filename().string() + ".tmp-XXXXXX")).string();
    const int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (fd < 0) return reason("create temporary file");
    tmpName = pattern;

    std::string error;
    // mkostemp creates the file with mode 0600, and fchmod sets the wanted mode regardless of the
    // umask.
    if (::fchmod(fd, mode) != 0) error = reason("set file mode");
    std::size_t done = 0;
    while (error.empty() && done < bytes.size()) {
        // write may accept fewer bytes than asked, so the loop continues from what is done. An
        // interrupted call is simply repeated.
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) error = reason("write");
        else done += static_cast<std::size_t>(n);
    }
    // The bytes must reach the disk before the file gets its final name; otherwise a crash could
    // leave that name on incomplete content.
    if (error.empty() && ::fsync(fd) != 0) error = reason("flush");
    if (::close(fd) != 0 && error.empty()) error = reason("close");
    if (!error.empty()) ::unlink(tmpName.c_str());
    return error;
}

void syncFolder(const fs::path& path)
{
    const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

}  // namespace

std::string AtomicFile::write(const fs::path& path, std::string_view bytes, mode_t mode)
{
    std::string tmpName;
    if (std::string error = writeTemporary(path, bytes, mode, tmpName); !error.empty()) return error;
    if (::rename(tmpName.c_str(), path.c_str()) != 0) {
        std::string error = reason("rename");
        ::unlink(tmpName.c_str());
        return error;
    }
    syncFolder(path);
    return {};
}

bool AtomicFile::createIfAbsent(const fs::path& path, std::string_view bytes, mode_t mode, std::string& error)
{
    std::string tmpName;
    error = writeTemporary(path, bytes, mode, tmpName);
    if (!error.empty()) return false;
    // link fails with EEXIST instead of replacing, which decides a race between creators. That
    // case leaves error empty, so callers can tell "already there" from a real failure. Once
    // linked, the content survives the removal of the temporary name.
    const bool linked = ::link(tmpName.c_str(), path.c_str()) == 0;
    if (!linked && errno != EEXIST) error = reason("link");
    ::unlink(tmpName.c_str());
    if (linked) syncFolder(path);
    return linked;
}

}  // namespace platform
