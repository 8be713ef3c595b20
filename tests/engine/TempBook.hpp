#pragma once
// A book folder in a fresh temporary directory, removed with the object.

#include "tests/support/TempFolder.hpp"

#include <filesystem>
#include <fstream>
#include <string>

namespace testsupport {

class TempBook {
public:
    // The three book files with the given contents (an empty book by default).
    explicit TempBook(const std::string& level = "p", const std::string& pattern = "", const std::string& compiled = "")
    {
        write("jyoseki_level.csv", level);
        write("jyoseki_pattern.csv", pattern);
        write("jyoseki_compiled.csv", compiled);
    }
    // A copy of a book folder.
    static TempBook copyOf(const std::filesystem::path& source)
    {
        TempBook b;
        for (const auto& e : std::filesystem::directory_iterator(source))
            std::filesystem::copy_file(e.path(), b._dir.path() / e.path().filename(),
                                       std::filesystem::copy_options::overwrite_existing);
        return b;
    }
    std::string path() const { return _dir.path().string(); }

private:
    void write(const std::string& name, const std::string& text)
    {
        std::ofstream(_dir.path() / name, std::ios::binary) << text;
    }
    TempFolder _dir{"book"};
};

}  // namespace testsupport
