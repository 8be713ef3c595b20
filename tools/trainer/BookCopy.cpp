/*
 * Copies the regular files at the top level of a folder into a directory named after the process
 * and a running number, which the destructor deletes.
 */
#include "BookCopy.hpp"

#include <atomic>
#include <stdexcept>

#include <unistd.h>

namespace tools::trainer {

namespace fs = std::filesystem;

BookCopy::BookCopy(const std::string& source)
{
    // Atomic, so copies made on several threads at once get different numbers.
    static std::atomic<unsigned> counter{0};
    _dir = fs::temp_directory_path() /
        ("ostrel-book-" + std::to_string(::getpid()) + "-" + std::to_string(counter.fetch_add(1)));
    fs::create_directories(_dir);
    try {
        for (const auto& e : fs::directory_iterator(source))
            if (e.is_regular_file())
                fs::copy_file(e.path(), _dir / e.path().filename(), fs::copy_options::overwrite_existing);
    } catch (...) {
        // No destructor runs for an object whose constructor throws, so the partly filled
        // directory is removed here.
        std::error_code ec;
        fs::remove_all(_dir, ec);
        throw;
    }
}

BookCopy::~BookCopy()
{
    std::error_code ec;
    fs::remove_all(_dir, ec);
}

}  // namespace tools::trainer
