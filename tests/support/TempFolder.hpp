/*
 * Gives a test a scratch directory tied to one object that can be moved but not copied, so a
 * single owner deletes it.
 */
#pragma once
// A fresh folder under the system's temporary directory, removed with the object.

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>
#include <utility>

namespace testsupport {

class TempFolder {
public:
    explicit TempFolder(const std::string& label = "test")
    {
        // mkdtemp replaces the six X's in place, so they must end a writable string.
        std::string pattern = (std::filesystem::temp_directory_path() / ("ostrel-" + label + "-XXXXXX")).string();
        if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a temporary folder");
        _path = pattern;
    }
    ~TempFolder()
    {
        // With an error_code, a failed removal does not throw out of the destructor.
        std::error_code ignored;
        if (!_path.empty()) std::filesystem::remove_all(_path, ignored);
    }
    // Cleared explicitly, or the moved-from object could delete the new owner's folder.
    TempFolder(TempFolder&& other) noexcept : _path(std::move(other._path)) { other._path.clear(); }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    TempFolder& operator=(TempFolder&&) = delete;

    const std::filesystem::path& path() const { return _path; }

private:
    std::filesystem::path _path;
};

}  // namespace testsupport
