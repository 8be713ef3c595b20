/*
 * Maps a resource name to a path under one root and reads the file there, going to disk on each
 * call since nothing is cached. Single lookups and folder listings both pass the name through
 * safeRelative first and then use sortedFiles, so the outcome does not depend on the order in
 * which the directory yields its entries. A refused or absent name gives an empty result.
 */
#include "platform/storage/Resources.hpp"

#include "platform/storage/DataFolder.hpp"

#include <algorithm>
#include <cstdlib>

namespace platform {

namespace fs = std::filesystem;

namespace {

// Leading slashes go because joining an absolute path would replace the root: "/a/b" becomes
// "a/b".
std::optional<fs::path> safeRelative(std::string_view name)
{
    while (!name.empty() && name.front() == '/') name.remove_prefix(1);
    if (name.empty() || name.find('\0') != std::string_view::npos) return std::nullopt;
    const fs::path relative(name);
    // Whole parts are compared, so "a..b" passes while "a/../b" is refused.
    for (const fs::path& part : relative)
        if (part == "..") return std::nullopt;
    return relative;
}

std::vector<fs::path> sortedFiles(const fs::path& folder)
{
    std::vector<fs::path> files;
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) return files;
    for (const auto& entry : fs::directory_iterator(folder, ec))
        if (entry.is_regular_file(ec)) files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace

Resources::Resources(fs::path root) : _root(std::move(root)) {}

fs::path Resources::defaultRoot()
{
    const char* dir = std::getenv("OSTREL_RESOURCE_DIR");
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return chooseRoot(dir ? dir : "", ec ? fs::path() : exe);
}

fs::path Resources::chooseRoot(std::string_view override, const fs::path& executable)
{
    if (!override.empty()) return fs::path(override);
    std::error_code ec;
    // For /opt/x/bin/game the two parent steps give /opt/x.
    if (!executable.empty()) {
        // <prefix>/bin/program next to <prefix>/share/ostrel, wherever the prefix was moved.
        const fs::path installed = executable.parent_path().parent_path() / OSTREL_INSTALL_RESOURCE_DIR;
        if (fs::is_directory(installed, ec)) return installed;
    }
    if (fs::is_directory(OSTREL_SOURCE_RESOURCE_DIR, ec)) return OSTREL_SOURCE_RESOURCE_DIR;
    // Returned without a check, so a missing folder shows only later, as resources not found.
    return OSTREL_INSTALLED_RESOURCE_DIR;
}

std::optional<fs::path> Resources::find(std::string_view name) const
{
    const auto relative = safeRelative(name);
    if (!relative) return std::nullopt;
    const fs::path exact = _root / *relative;
    std::error_code ec;
    if (fs::is_regular_file(exact, ec)) return exact;
    // The full last part, not its stem, so "a.b" can match "a.b.png".
    const std::string stem = relative->filename().string();
    for (const fs::path& file : sortedFiles(exact.parent_path()))
        if (file.stem() == stem) return file;
    return std::nullopt;
}

std::optional<std::string> Resources::load(std::string_view name) const
{
    const auto path = find(name);
    if (!path) return std::nullopt;
    return readWholeFile(*path);
}

bool Resources::exists(std::string_view name) const
{
    return find(name).has_value();
}

std::vector<Resources::Item> Resources::loadAll(std::string_view folder) const
{
    std::vector<Item> items;
    const auto relative = safeRelative(folder);
    if (!relative) return items;
    // An unreadable file is skipped, and files differing only in extension give items with equal
    // names.
    for (const fs::path& file : sortedFiles(_root / *relative))
        if (auto bytes = readWholeFile(file)) items.push_back({file.stem().string(), std::move(*bytes)});
    return items;
}

}  // namespace platform
