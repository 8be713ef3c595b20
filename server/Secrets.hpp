#pragma once

// Random identifiers and the one-way forms in which secrets are kept. Tokens are long random
// values, so a plain digest suffices to keep them out of the database; recovery passwords are
// chosen by clients and get a password hash.

#include <optional>
#include <string>
#include <string_view>

namespace server::Secrets {

// Initialises the crypto library; throws when it cannot (no random source).
void Initialise();

// 32 lowercase hex digits from the OS random source.
std::string NewUuid();

// 64 lowercase hex digits (32 bytes) from the OS random source.
std::string NewToken();

// The digest under which a token is stored and looked up.
std::string TokenDigest(std::string_view token);

// A salted password hash string; nullopt when the hash could not be made (out of memory).
std::optional<std::string> HashPassword(std::string_view password);

bool VerifyPassword(const std::string& hash, std::string_view password);

// Comparison whose time does not depend on where the texts differ.
bool EqualInConstantTime(std::string_view a, std::string_view b);

}  // namespace server::Secrets
