#pragma once
// A private copy of a book folder in a fresh temporary directory, removed with
// the object: building a search module rewrites its book folder, so modules
// built on different threads each need their own.

#include <filesystem>
#include <string>

namespace tools::trainer {

class BookCopy {
public:
    explicit BookCopy(const std::string& source);
    ~BookCopy();
    BookCopy(const BookCopy&) = delete;
    BookCopy& operator=(const BookCopy&) = delete;
    std::string path() const { return _dir.string(); }

private:
    std::filesystem::path _dir;
};

}  // namespace tools::trainer
