#pragma once

// Where the server finds the api key it shares with the clients: the command line, a file that
// only its owner may read, or the environment. A key file readable by others is refused, since
// the key is the one secret every client request carries.

#include <filesystem>
#include <optional>
#include <string>

namespace server {

// The key in the file without trailing line breaks; nullopt with error set when the file is
// missing, not a regular file, open to group or others, or unreadable.
std::optional<std::string> ReadApiKeyFile(const std::filesystem::path& file, std::string& error);

}  // namespace server
