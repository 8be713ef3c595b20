#pragma once
// A book folder in a fresh temporary directory, removed with the object.

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

namespace testsupport {

class TempBook {
public:
    // The three book files with the given contents (an empty book by default).
    explicit TempBook(const std::string& level = "p", const std::string& pattern = "",
                      const std::string& compiled = "")
    {
        std::random_device rd;
        _dir = std::filesystem::temp_directory_path() / ("ostrel-book-" + std::to_string(rd()) + std::to_string(rd()));
        std::filesystem::create_directories(_dir);
        write("jyoseki_level.csv", level);
        write("jyoseki_pattern.csv", pattern);
        write("jyoseki_compiled.csv", compiled);
    }
    // A copy of a book folder.
    static TempBook copyOf(const std::filesystem::path& source)
    {
        TempBook b;
        for (const auto& e : std::filesystem::directory_iterator(source))
            std::filesystem::copy_file(e.path(), b._dir / e.path().filename(),
                                       std::filesystem::copy_options::overwrite_existing);
        return b;
    }
    TempBook(TempBook&& o) noexcept : _dir(std::move(o._dir)) { o._dir.clear(); }
    TempBook(const TempBook&) = delete;
    TempBook& operator=(const TempBook&) = delete;
    ~TempBook()
    {
        std::error_code ec;
        if (!_dir.empty()) std::filesystem::remove_all(_dir, ec);
    }
    std::string path() const { return _dir.string(); }

private:
    void write(const std::string& name, const std::string& text)
    {
        std::ofstream(_dir / name, std::ios::binary) << text;
    }
    std::filesystem::path _dir;
};

}  // namespace testsupport
