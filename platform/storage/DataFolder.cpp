/*
 * Maps names chosen by the game to paths under one root and does the file work there. The other
 * named operations pass through resolve first, so a refused name ends as false, none or an empty
 * list before the disk is touched. Writing goes through AtomicFile and reading through
 * readWholeFile.
 */
#include "platform/storage/DataFolder.hpp"

#include "platform/storage/AtomicFile.hpp"

#include <algorithm>
#include <fstream>
#include <iterator>

namespace platform {

namespace fs = std::filesystem;

DataFolder::DataFolder(fs::path root) : _root(std::move(root)) {}

std::optional<fs::path> DataFolder::resolve(std::string_view name) const
{
    // System calls end a path at the first NUL, so such a name would reach a different file than
    // the one checked.
    if (name.find('\0') != std::string_view::npos) return std::nullopt;
    while (!name.empty() && name.front() == '/') name.remove_prefix(1);
    if (name.empty()) return std::nullopt;
    // The leading slashes are gone by now; appending an absolute path would replace the root
    // altogether.
    const fs::path relative(name);
    // Whole parts are compared: "Record/../x" is refused, "a..b.json" is allowed.
    for (const fs::path& part : relative)
        if (part == "..") return std::nullopt;
    return _root / relative;
}

bool DataFolder::exists(std::string_view name) const
{
    const auto path = resolve(name);
    std::error_code ec;
    return path && fs::exists(*path, ec);
}

bool DataFolder::createDirectories(std::string_view name) const
{
    const auto path = resolve(name);
    if (!path) return false;
    std::error_code ec;
    fs::create_directories(*path, ec);
    // create_directories returns false for a folder that already exists, so the outcome is judged
    // by what is there now.
    return fs::is_directory(*path, ec);
}

bool DataFolder::writeBytes(std::string_view name, std::string_view bytes) const
{
    const auto path = resolve(name);
    if (!path) return false;
    std::error_code ec;
    // An error here is not examined, since the write into a missing folder then fails and reports
    // it.
    fs::create_directories(path->parent_path(), ec);
    return AtomicFile::write(*path, bytes).empty();
}

std::optional<std::string> DataFolder::readText(std::string_view name) const
{
    const auto path = resolve(name);
    if (!path) return std::nullopt;
    return readWholeFile(*path);
}

bool DataFolder::remove(std::string_view name) const
{
    const auto path = resolve(name);
    if (!path) return false;
    std::error_code ec;
    fs::remove(*path, ec);
    // symlink_status looks at the link itself, so a dangling link still counts as present. A name
    // that never existed gives true; a non-empty folder stays and gives false.
    return !fs::exists(fs::symlink_status(*path, ec));
}

std::vector<std::string> DataFolder::listFiles(std::string_view folder) const
{
    std::vector<std::string> names;
    // resolve refuses an empty name, so "" and "/" are mapped to the root here.
    const std::optional<fs::path> path =
        folder.find_first_not_of('/') == std::string_view::npos ? std::optional<fs::path>(_root) : resolve(folder);
    std::error_code ec;
    if (!path || !fs::is_directory(*path, ec)) return names;
    for (const auto& entry : fs::directory_iterator(*path, ec))
        if (entry.is_regular_file(ec)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

std::optional<std::string> readWholeFile(const fs::path& path)
{
    std::error_code ec;
    // Rules out folders, which a stream can open on some systems without being able to read them.
    if (!fs::is_regular_file(path, ec)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return bytes;
}

}  // namespace platform
