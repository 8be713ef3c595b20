/*
 * Wraps libsodium for the identifiers, tokens and password hashes that the server hands out or
 * stores. Initialise belongs before the other functions.
 */
#include "server/Secrets.hpp"

#include <sodium.h>

#include <stdexcept>

namespace server::Secrets {

namespace {

// Recovery passwords are machine-made random strings, so a moderate cost is ample and keeps
// a registration in the milliseconds.
constexpr unsigned long long PasswordOpsLimit = 2;
constexpr std::size_t PasswordMemLimit = 8u << 20;

std::string RandomHex(std::size_t bytes)
{
    // Holds 32 bytes, the most a caller may ask for; NewToken uses them all.
    unsigned char buffer[32];
    randombytes_buf(buffer, bytes);
    // sodium_bin2hex also writes a terminating zero, so 16 bytes need 33 characters; pop_back then
    // leaves 32.
    std::string hex(bytes * 2 + 1, '\0');
    sodium_bin2hex(hex.data(), hex.size(), buffer, bytes);
    hex.pop_back();
    return hex;
}

}  // namespace

void Initialise()
{
    // A repeated call returns 1, which is no error.
    if (sodium_init() < 0) throw std::runtime_error("libsodium could not be initialised");
}

std::string NewUuid()
{
    return RandomHex(16);
}

std::string NewToken()
{
    return RandomHex(32);
}

std::string TokenDigest(std::string_view token)
{
    unsigned char digest[crypto_hash_sha256_BYTES];
    crypto_hash_sha256(digest, reinterpret_cast<const unsigned char*>(token.data()), token.size());
    std::string hex(sizeof digest * 2 + 1, '\0');
    sodium_bin2hex(hex.data(), hex.size(), digest, sizeof digest);
    hex.pop_back();
    return hex;
}

std::optional<std::string> HashPassword(std::string_view password)
{
    char hash[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(hash, password.data(), password.size(), PasswordOpsLimit, PasswordMemLimit) != 0) {
        return std::nullopt;
    }
    // The text carries its own salt and cost limits, so VerifyPassword needs nothing else, and
    // older hashes still verify after the limits change.
    return std::string(hash);
}

bool VerifyPassword(const std::string& hash, std::string_view password)
{
    return crypto_pwhash_str_verify(hash.c_str(), password.data(), password.size()) == 0;
}

bool EqualInConstantTime(std::string_view a, std::string_view b)
{
    // Lengths are compared openly; the constant time covers the contents.
    if (a.size() != b.size()) return false;
    return a.empty() || sodium_memcmp(a.data(), b.data(), a.size()) == 0;
}

}  // namespace server::Secrets
