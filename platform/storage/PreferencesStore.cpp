/*
 * Keeps string and integer preferences in memory, with chosen entries sealed by a key held in a
 * separate file. Construction loads the key before the entries, because loading tests which sealed
 * entries open and sets the file aside, or brings an earlier one back, accordingly. Setters change
 * memory only; save writes everything out. Sealed entries stay encrypted in memory too and are
 * opened on each read.
 */
#include "platform/storage/PreferencesStore.hpp"

#include "platform/json/Json.hpp"
#include "platform/log/Log.hpp"
#include "platform/storage/AtomicFile.hpp"
#include "platform/storage/DataFolder.hpp"

#include <sodium.h>

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <limits>
#include <stdexcept>
#include <vector>

namespace platform {

namespace fs = std::filesystem;

static_assert(crypto_secretbox_KEYBYTES == 32);

namespace {

constexpr int kFormat = 1;

void initSodium()
{
    if (sodium_init() < 0) throw std::runtime_error("libsodium cannot be initialised");
}

}  // namespace

// The order is fixed: libsodium before any random bytes, the folder before the key file, and the
// key before the entries that depend on it.
PreferencesStore::PreferencesStore(fs::path folder, Log* log)
    : _folder(std::move(folder)), _file(_folder / kFileName), _log(log)
{
    initSodium();
    std::error_code ec;
    fs::create_directories(_folder, ec);
    loadKey();
    load();
}

// Wipes the key with a call the compiler may not optimise away. It does not save, so changes since
// the last save are lost.
PreferencesStore::~PreferencesStore()
{
    sodium_memzero(_key.data(), _key.size());
}

void PreferencesStore::warn(const std::string& text) const
{
    if (_log != nullptr) _log->warning(text);
}

void PreferencesStore::loadKey()
{
    const fs::path path = _folder / kKeyFileName;
    // O_NOFOLLOW makes the open fail when the key file's name is a symbolic link.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd >= 0) {
        struct stat info {};
        const bool regular = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
        if (regular && (info.st_mode & 077) != 0) {
            ::fchmod(fd, 0600);
            warn("Preferences key file was readable by others; made private.");
        }
        // Only a regular file of exactly the key's size is accepted; a shorter or longer one
        // counts as damaged and is replaced by a new key.
        const bool read = regular && info.st_size == static_cast<off_t>(_key.size()) &&
            ::read(fd, _key.data(), _key.size()) == static_cast<ssize_t>(_key.size());
        ::close(fd);
        if (read) {
            _hasKey = true;
            return;
        }
        _keyLoss = "the key file was damaged";
        warn("Preferences key file is damaged; a new key is made.");
    } else if (errno == ENOENT) {
        _keyLoss = "the key file was missing";
    }

    randombytes_buf(_key.data(), _key.size());
    const std::string_view bytes(reinterpret_cast<const char*>(_key.data()), _key.size());
    std::string error;
    if (fd < 0 && errno == ENOENT) {
        // Creates rather than replaces, so two stores starting in the same new folder end up with
        // one key. The loser gets false with an empty error and reads the winner's file.
        if (AtomicFile::createIfAbsent(path, bytes, 0600, error)) {
            _hasKey = true;
            return;
        }
        if (error.empty()) {
            // Another store of this folder created it first: use that key.
            loadKey();
            return;
        }
    } else {
        error = AtomicFile::write(path, bytes, 0600);
        if (error.empty()) {
            _hasKey = true;
            return;
        }
    }
    // A key that could not be stored would seal entries nobody could open after a restart. It is
    // wiped, and _hasKey stays false, which makes setProtectedString refuse.
    sodium_memzero(_key.data(), _key.size());
    warn("Preferences key file cannot be written (" + error + "); protected entries are not kept.");
}

// None means there was no file to read; damaged means the text is not an object with an "entries"
// object. Otherwise the result also counts the sealed entries and how many of them open under the
// current key, which load and bringBack base their decisions on.
std::optional<PreferencesStore::Parsed> PreferencesStore::parse(const fs::path& file) const
{
    const std::optional<std::string> text = readWholeFile(file);
    if (!text) return std::nullopt;
    const std::optional<json::Json> root = json::tryParse(*text);
    if (!root || !root->is_object() || !root->contains("entries") || !(*root)["entries"].is_object())
        return Parsed{{}, 0, 0, true};
    Parsed parsed;
    for (const auto& [key, value] : (*root)["entries"].items()) {
        if (value.is_string()) {
            parsed.entries[key] = value.get<std::string>();
        } else if (value.is_number_integer()) {
            int number = 0;
            if (json::readValue(value, number)) parsed.entries[key] = number;
        } else if (value.is_object() && value.contains("protected") && value["protected"].is_string()) {
            Sealed box{value["protected"].get<std::string>()};
            ++parsed.sealed;
            // The box is opened only to count it. It is kept either way, so one that does not open
            // is still written back by save.
            if (open(key, box)) ++parsed.opened;
            parsed.entries[key] = std::move(box);
        }
    }
    return parsed;
}

void PreferencesStore::load()
{
    std::optional<Parsed> parsed = parse(_file);
    if (parsed && parsed->damaged) {
        setAside("Preferences file is unreadable");
        return;
    }
    // Nothing opening under the current key may mean that an older key file has returned, so the
    // set-aside file is tried before the present one is accepted or given up.
    if ((!parsed || parsed->opened == 0) && bringBack()) return;
    if (!parsed) return;
    // Credentials that no longer open would only fail every login: the phone starts over as with a
    // damaged file, and the file waits for its key.
    if (parsed->sealed > 0 && parsed->opened == 0) {
        const std::string why = !_hasKey ? "no key file can be written"
            : _keyLoss.empty()           ? "they were sealed under another key"
                                         : _keyLoss;
        setAside("Protected preferences do not open (" + why + "; with their key back they open again)");
        return;
    }
    _entries = std::move(parsed->entries);
}

bool PreferencesStore::bringBack()
{
    const fs::path aside = _file.string() + ".bad";
    std::optional<Parsed> before = parse(aside);
    // The set-aside file is worth restoring only if at least one of its entries opens under the
    // current key.
    if (!before || before->opened == 0) return false;
    // What this key sealed was set aside while it was away: it returns, and what was made meanwhile goes aside.
    const bool exchanged = fs::exists(_file)
        ? ::renameat2(AT_FDCWD, aside.c_str(), AT_FDCWD, _file.c_str(), RENAME_EXCHANGE) == 0
        : ::rename(aside.c_str(), _file.c_str()) == 0;
    if (!exchanged) return false;
    warn("Protected preferences open again: the preferences set aside under this key are back (the others kept as " +
         aside.filename().string() + ").");
    _entries = std::move(before->entries);
    return true;
}

// Leaves _entries alone: it runs only while loading, when they are still empty.
void PreferencesStore::setAside(const std::string& why)
{
    std::error_code ec;
    fs::rename(_file, _file.string() + ".bad", ec);
    warn(why + "; starting empty (kept as " + _file.filename().string() + ".bad).");
}

// Writes the whole set each time. Sealed entries go out as their stored text, inside an object
// with a "protected" member, which is how parse tells them from plain strings. On failure the
// entries stay in memory, so a later call can try again.
bool PreferencesStore::save()
{
    json::OrderedJson entries = json::OrderedJson::object();
    for (const auto& [key, value] : _entries) {
        if (const auto* text = std::get_if<std::string>(&value)) entries[key] = *text;
        else if (const auto* number = std::get_if<int>(&value)) entries[key] = *number;
        else entries[key] = json::OrderedJson{{"protected", std::get<Sealed>(value).text}};
    }
    json::OrderedJson root;
    root["format"] = kFormat;
    root["entries"] = std::move(entries);

    std::error_code ec;
    fs::create_directories(_folder, ec);
    const std::string error = AtomicFile::write(_file, json::writePretty(root) + "\n", 0600);
    if (!error.empty()) {
        warn("Preferences could not be saved: " + error);
        return false;
    }
    return true;
}

std::string PreferencesStore::getString(std::string_view key, std::string_view defaultValue) const
{
    return findString(key).value_or(std::string(defaultValue));
}

// For a protected key only a sealed entry that opens counts; a plain or integer entry under that
// name reads as none.
std::optional<std::string> PreferencesStore::findString(std::string_view key) const
{
    if (isProtected(key)) {
        const auto it = _entries.find(key);
        if (it == _entries.end()) return std::nullopt;
        const auto* sealed = std::get_if<Sealed>(&it->second);
        return sealed != nullptr ? open(key, *sealed) : std::nullopt;
    }
    const auto it = _entries.find(key);
    if (it == _entries.end()) return std::nullopt;
    if (const auto* text = std::get_if<std::string>(&it->second)) return *text;
    return std::nullopt;
}

// A string or sealed entry under this key gives the default; nothing is converted.
int PreferencesStore::getInt(std::string_view key, int defaultValue) const
{
    const auto it = _entries.find(key);
    if (it == _entries.end()) return defaultValue;
    if (const auto* number = std::get_if<int>(&it->second)) return *number;
    return defaultValue;
}

void PreferencesStore::setString(std::string_view key, std::string_view value)
{
    if (isProtected(key)) {
        setProtectedString(key, value);
        return;
    }
    _entries.insert_or_assign(std::string(key), std::string(value));
}

void PreferencesStore::setInt(std::string_view key, int value)
{
    _entries.insert_or_assign(std::string(key), value);
}

// Missing, not sealed and not opening all give the default, so the caller cannot tell them apart.
std::string PreferencesStore::getProtectedString(std::string_view key, std::string_view defaultValue) const
{
    const auto it = _entries.find(key);
    if (it == _entries.end()) return std::string(defaultValue);
    if (const auto* sealed = std::get_if<Sealed>(&it->second))
        if (auto value = open(key, *sealed)) return std::move(*value);
    return std::string(defaultValue);
}

void PreferencesStore::setProtectedString(std::string_view key, std::string_view value)
{
    // Any earlier value goes too, so a stale credential does not stay behind in place of the new
    // one.
    if (!_hasKey) {
        // Never fall back to keeping a credential in the clear.
        _entries.erase(std::string(key));
        warn("Protected preference \"" + std::string(key) + "\" not kept: no key.");
        return;
    }
    _entries.insert_or_assign(std::string(key), Sealed{seal(key, value)});
}

// Registers the names, so setString and findString seal and open them from now on, and seals plain
// strings already loaded. The file itself changes only at the next save.
void PreferencesStore::protectKeys(std::initializer_list<std::string_view> keys)
{
    for (std::string_view key : keys) {
        _protectedKeys.emplace(key);
        const auto it = _entries.find(key);
        if (it == _entries.end()) continue;
        if (const auto* text = std::get_if<std::string>(&it->second)) {
            // A copy, because setProtectedString replaces or erases the entry that text points
            // into.
            const std::string plain = *text;
            setProtectedString(key, plain);
        }
    }
}

bool PreferencesStore::hasKey(std::string_view key) const
{
    return _entries.find(key) != _entries.end();
}

void PreferencesStore::deleteKey(std::string_view key)
{
    if (const auto it = _entries.find(key); it != _entries.end()) _entries.erase(it);
}

// The result is base64 of nonce, MAC and ciphertext. Key "token" with value "abc" makes 5 + 1 + 3
// = 9 plain bytes, 24 + 16 + 9 = 49 sealed bytes and 68 characters of text.
std::string PreferencesStore::seal(std::string_view key, std::string_view value) const
{
    // The key's name travels inside the box, so a box moved to another entry does not open.
    std::vector<unsigned char> plain(key.begin(), key.end());
    plain.push_back('\0');
    plain.insert(plain.end(), value.begin(), value.end());

    std::vector<unsigned char> sealed(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + plain.size());
    unsigned char* nonce = sealed.data();
    // A nonce must not repeat under one key. It is drawn afresh for each call and is not secret,
    // so it is stored in front; sealing the same value twice gives different text.
    randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(sealed.data() + crypto_secretbox_NONCEBYTES, plain.data(), plain.size(), nonce, _key.data());
    sodium_memzero(plain.data(), plain.size());

    std::string text(sodium_base64_encoded_len(sealed.size(), sodium_base64_VARIANT_ORIGINAL), '\0');
    sodium_bin2base64(text.data(), text.size(), sealed.data(), sealed.size(), sodium_base64_VARIANT_ORIGINAL);
    // The encoded length counts the NUL, 69 in the example above, and the stored text must not
    // contain it.
    text.resize(text.size() - 1);  // the terminating NUL
    return text;
}

std::optional<std::string> PreferencesStore::open(std::string_view key, const Sealed& sealed) const
{
    // Shorter than a nonce and a MAC cannot open (and an empty text would decode into no buffer).
    constexpr std::size_t kLeast = crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES;
    // 24 + 16 = 40 bytes encode to 56 characters, so shorter text is refused before decoding.
    constexpr std::size_t kShortest = sodium_base64_ENCODED_LEN(kLeast, sodium_base64_VARIANT_ORIGINAL) - 1;
    if (!_hasKey || sealed.text.size() < kShortest) return std::nullopt;
    // Decoded base64 is never longer than its text, so this size is enough.
    std::vector<unsigned char> bytes(sealed.text.size());
    std::size_t length = 0;
    if (sodium_base642bin(bytes.data(), bytes.size(), sealed.text.data(), sealed.text.size(), nullptr, &length, nullptr,
                          sodium_base64_VARIANT_ORIGINAL) != 0 ||
        length < kLeast)
        return std::nullopt;

    // The 49-byte example leaves a box of 25 bytes and 9 plain bytes. The check against kLeast
    // keeps both subtractions from wrapping below zero.
    const std::size_t boxLength = length - crypto_secretbox_NONCEBYTES;
    std::vector<unsigned char> plain(boxLength - crypto_secretbox_MACBYTES);
    if (crypto_secretbox_open_easy(plain.data(), bytes.data() + crypto_secretbox_NONCEBYTES, boxLength, bytes.data(),
                                   _key.data()) != 0)
        return std::nullopt;

    std::optional<std::string> value;
    // The size test comes first, so the separator's index exists. "token", NUL, "abc" yields
    // "abc"; a box sealed under another name yields none, and nothing after the NUL is a valid
    // empty value.
    if (plain.size() > key.size() && std::equal(key.begin(), key.end(), plain.begin()) && plain[key.size()] == '\0')
        value.emplace(plain.begin() + static_cast<std::ptrdiff_t>(key.size()) + 1, plain.end());
    sodium_memzero(plain.data(), plain.size());
    return value;
}

}  // namespace platform
