/*
 * Checks type and permissions of the key file before opening it, then reads it whole; each refusal
 * names the file in error.
 */
#include "server/ApiKeySource.hpp"

#include <sys/stat.h>

#include <fstream>
#include <sstream>

namespace server {

std::optional<std::string> ReadApiKeyFile(const std::filesystem::path& file, std::string& error)
{
    struct stat info {};
    if (stat(file.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
        error = "the api key file " + file.string() + " is not a readable file";
        return std::nullopt;
    }
    // One bit for group or others is enough to refuse: 0640 fails, 0600 and 0400 pass.
    if ((info.st_mode & (S_IRWXG | S_IRWXO)) != 0) {
        error = "the api key file " + file.string() + " must not be open to group or others (chmod 600)";
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    if (!in) {
        error = "cannot read the api key file " + file.string();
        return std::nullopt;
    }
    // Only line breaks go: "abc\r\n" becomes "abc", while trailing spaces stay.
    std::string key = text.str();
    while (!key.empty() && (key.back() == '\n' || key.back() == '\r')) key.pop_back();
    return key;
}

}  // namespace server
