#pragma once
// One phone's preferences: strings and 32-bit integers by key, read with a
// default, kept in memory and written by save() (atomically, mode 0600) to
// "preferences.json" in the data folder. A value stored with the other type
// reads as missing.
//
// Protected entries hold credentials. Each is sealed with crypto_secretbox
// under a random per-install key ("preferences.key", mode 0600, beside the
// store) with a fresh nonce per write; the sealed text also names its key, so
// entries cannot be swapped in the file. An entry that does not open (a damaged
// box) reads as missing; when none opens (the key lost, damaged or another) the
// file is set aside as "preferences.json.bad", as a damaged file is, and the
// store starts empty; once the key is back (and nothing in the file opens),
// that file returns in exchange for the one made meanwhile. Nothing here logs
// a value.
//
// Keys declared with protectKeys are always kept protected: setString and
// getString on them seal and open, so a credential cannot land in the clear
// by a plain write.
//
// Main thread only, like everything the game does with its preferences.

#include <array>
#include <filesystem>
#include <initializer_list>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <variant>

namespace platform {

class Log;

class PreferencesStore {
public:
    static constexpr const char* kFileName = "preferences.json";
    static constexpr const char* kKeyFileName = "preferences.key";

    // Reads the store from folder (created when missing); problems go to log.
    PreferencesStore(std::filesystem::path folder, Log* log);
    ~PreferencesStore();
    PreferencesStore(const PreferencesStore&) = delete;
    PreferencesStore& operator=(const PreferencesStore&) = delete;

    std::string getString(std::string_view key, std::string_view defaultValue) const;
    // None when missing or not a string.
    std::optional<std::string> findString(std::string_view key) const;
    int getInt(std::string_view key, int defaultValue) const;
    void setString(std::string_view key, std::string_view value);
    void setInt(std::string_view key, int value);

    std::string getProtectedString(std::string_view key, std::string_view defaultValue) const;
    void setProtectedString(std::string_view key, std::string_view value);

    // From now on these keys are kept protected; plain values already stored under them are sealed.
    void protectKeys(std::initializer_list<std::string_view> keys);

    bool hasKey(std::string_view key) const;
    void deleteKey(std::string_view key);

    // Writes every entry to disk; false (and a warning) when that failed.
    bool save();

    const std::filesystem::path& file() const { return _file; }

private:
    struct Sealed {
        std::string text;  // base64 of nonce and box
    };
    using Value = std::variant<std::string, int, Sealed>;
    using Entries = std::map<std::string, Value, std::less<>>;
    struct Parsed {
        Entries entries;
        std::size_t sealed = 0;  // protected entries
        std::size_t opened = 0;  // of them, those that open under this key
        bool damaged = false;
    };

    // None when the file cannot be read.
    std::optional<Parsed> parse(const std::filesystem::path& file) const;
    void load();
    // Restores "preferences.json.bad" when it opens under this key; false when it does not.
    bool bringBack();
    void loadKey();
    std::string seal(std::string_view key, std::string_view value) const;
    std::optional<std::string> open(std::string_view key, const Sealed& sealed) const;
    void warn(const std::string& text) const;
    void setAside(const std::string& why);

    std::filesystem::path _folder;
    std::filesystem::path _file;
    Log* _log;
    bool isProtected(std::string_view key) const { return _protectedKeys.find(key) != _protectedKeys.end(); }

    Entries _entries;
    std::set<std::string, std::less<>> _protectedKeys;
    std::array<unsigned char, 32> _key{};
    bool _hasKey = false;
    std::string _keyLoss;  // why the key was made anew, when it was
};

}  // namespace platform
