/*
 * Builds one settings object from several sources and collects readable complaints about bad
 * values instead of stopping at them. A static table ties each key to its kind and to the field it
 * fills, so the config file, the environment and the command line share one check and one way to
 * store a value. Arguments are scanned first, since they may move the config folder, but their
 * values are held back and applied last. The folders are then made absolute, and only after that
 * is a missing api key read from, or created in, the config folder.
 */
#include "platform/settings/SettingsLoader.hpp"

#include "platform/storage/AtomicFile.hpp"

#include <sodium.h>

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace platform {

namespace {

namespace fs = std::filesystem;

// Selects the test in checkValue. A Path or Text value only has to be non-empty.
enum class Kind { Path, Url, Text, Port, SendRate };

struct Key {
    const char* name;  // config-file key
    Kind kind;
    bool secret;  // no command-line option; value never echoed
    std::function<void(Settings&, const std::string&)> assign;
};

// The file, environment and option names all derive from the name in a row, so one new row makes a
// setting readable from every source, or from all but the command line when it is secret. The
// assign functions call std::stoi unguarded because apply runs them only after checkValue has
// passed. The table is static, so pointers to its rows stay valid while options wait to be
// applied.
const std::vector<Key>& keys()
{
    static const std::vector<Key> table = {
        {"data_dir", Kind::Path, false, [](Settings& s, const std::string& v) { s.dataDir = v; }},
        {"state_dir", Kind::Path, false, [](Settings& s, const std::string& v) { s.stateDir = v; }},
        {"rest.base_url", Kind::Url, false, [](Settings& s, const std::string& v) { s.restBaseUrl = v; }},
        {"rest.api_key", Kind::Text, true, [](Settings& s, const std::string& v) { s.apiKey = v; }},
        {"storage.base_url", Kind::Url, false, [](Settings& s, const std::string& v) { s.storageBaseUrl = v; }},
        {"room.host", Kind::Text, false, [](Settings& s, const std::string& v) { s.roomHost = v; }},
        {"room.port", Kind::Port, false, [](Settings& s, const std::string& v) { s.roomPort = std::stoi(v); }},
        {"room.send_rate", Kind::SendRate, false,
         [](Settings& s, const std::string& v) { s.roomSendRate = std::stoi(v); }},
        {"backend.title_id", Kind::Text, false, [](Settings& s, const std::string& v) { s.backendTitleId = v; }},
        {"ads.app_id", Kind::Text, false, [](Settings& s, const std::string& v) { s.adsAppId = v; }},
        {"ads.banner_id", Kind::Text, false, [](Settings& s, const std::string& v) { s.adsBannerId = v; }},
        {"ads.interstitial_id", Kind::Text, false, [](Settings& s, const std::string& v) { s.adsInterstitialId = v; }},
        {"store.url", Kind::Url, false, [](Settings& s, const std::string& v) { s.storeUrl = v; }},
    };
    return table;
}

// room.send_rate becomes OSTREL_ROOM_SEND_RATE. The cast to unsigned char is needed because
// std::toupper is undefined for negative char values.
std::string environmentName(const std::string& key)
{
    std::string name = "OSTREL_";
    for (char c : key) name += (c == '.') ? '_' : static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return name;
}

// Dots and underscores both become dashes, so room.send_rate is matched as --room-send-rate.
std::string optionName(const std::string& key)
{
    std::string name = "--";
    for (char c : key) name += (c == '.' || c == '_') ? '-' : c;
    return name;
}

// Also strips "\r", so a config file with Windows line ends reads the same. Text of blanks alone
// gives an empty string.
std::string trim(const std::string& text)
{
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

// Empty when the value suits the key, else why not.
std::string checkValue(const Key& key, const std::string& value)
{
    // Refused for every kind, so an empty value in a later source cannot clear what an earlier
    // source set.
    if (value.empty()) return "is empty";
    switch (key.kind) {
    case Kind::Url:
        if (value.rfind("http://", 0) != 0 && value.rfind("https://", 0) != 0)
            return "must start with http:// or https://";
        if (value.find_first_of(" \t\r\n") != std::string::npos) return "must not contain blanks";
        return {};
    case Kind::Port: {
        // Five digits at most keep std::stoi within int and unable to throw. "65536" passes here
        // and fails the range test below; "00080" is accepted as 80.
        if (value.size() > 5 || value.find_first_not_of("0123456789") != std::string::npos)
            return "must be a port number";
        const int port = std::stoi(value);
        return (port >= 1 && port <= 65535) ? std::string() : "must be a port from 1 to 65535";
    }
    // Digits and length are tested before the number is converted: "0" and "61" reach the range
    // test and fail there, while "100" and "5s" are refused before std::stoi sees them.
    case Kind::SendRate:
        // Sends a second: more than the frames of a second would send nothing more.
        if (value.size() > 2 || value.find_first_not_of("0123456789") != std::string::npos || std::stoi(value) < 1 ||
            std::stoi(value) > 60)
            return "must be a whole number of sends a second from 1 to 60";
        return {};
    case Kind::Path:
    case Kind::Text: return {};
    }
    return {};
}

// Writes settings and problems into the same result object. It keeps only a reference, so that
// object must outlive it.
class Collector {
public:
    explicit Collector(LoadedSettings& out) : _out(out) {}

    // Later calls overwrite earlier ones, so the order in which load calls this is the precedence
    // of the sources. A refused value leaves the field as the previous source set it.
    void apply(const Key& key, const std::string& value, const std::string& source)
    {
        const std::string why = checkValue(key, value);
        if (!why.empty()) {
            // A secret's value is never repeated; other values help the user find the typo.
            std::string shown = key.secret ? std::string() : " (\"" + value + "\")";
            // A port of 70000 from the environment reads: OSTREL_ROOM_PORT: room.port ("70000")
            // must be a port from 1 to 65535; ignored.
            _out.problems.push_back(source + ": " + key.name + shown + " " + why + "; ignored");
            return;
        }
        key.assign(_out.settings, value);
    }

    void problem(std::string text) { _out.problems.push_back(std::move(text)); }

private:
    LoadedSettings& _out;
};

const Key* findKey(const std::string& name)
{
    for (const Key& key : keys())
        if (name == key.name) return &key;
    return nullptr;
}

// XDG base folders: an unset or relative variable falls back to the home default.
fs::path xdgHome(const SettingsSources& sources, const char* variable, const char* homeRelative, Collector& collector)
{
    // With XDG_DATA_HOME=/srv/d the result is /srv/d/ostrel; without it, HOME=/home/u gives
    // /home/u/.local/share/ostrel.
    if (auto value = sources.environment(variable); value && !value->empty() && fs::path(*value).is_absolute())
        return fs::path(*value) / "ostrel";
    if (auto home = sources.environment("HOME"); home && !home->empty())
        return fs::path(*home) / homeRelative / "ostrel";
    collector.problem(std::string("neither ") + variable + " nor HOME is set; using the current folder");
    return fs::current_path() / homeRelative / "ostrel";
}

// A bad line costs only itself: it is reported with its file and line number, and reading goes on.
// When a key appears twice, its last valid value stays.
void readConfigFile(const fs::path& file, Collector& collector)
{
    std::ifstream in(file);
    if (!in) {
        // A missing file is normal and passes silently; only one that exists but does not open is
        // a problem.
        std::error_code ec;
        if (fs::exists(file, ec)) collector.problem(file.string() + ": cannot be read");
        return;
    }
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        const std::string text = trim(line);
        // "#" starts a comment only as the first non-blank character. Later in a line it is part
        // of the value.
        if (text.empty() || text[0] == '#') continue;
        const std::string where = file.string() + ":" + std::to_string(number);
        // The first "=" splits the line, so a value may contain more of them: "room.host = a=b"
        // gives "a=b".
        const auto equals = text.find('=');
        if (equals == std::string::npos) {
            collector.problem(where + ": expected \"key = value\"");
            continue;
        }
        const std::string name = trim(text.substr(0, equals));
        const Key* key = findKey(name);
        if (key == nullptr) {
            collector.problem(where + ": unknown key \"" + name + "\"");
            continue;
        }
        collector.apply(*key, trim(text.substr(equals + 1)), where);
    }
}

// Splits the arguments without applying anything: the config folder and the key options go to the
// output parameters, and whatever is not a settings option is returned in its original order.
// Values are not checked here; apply does that later. A repeated option is kept twice, and the
// last valid one wins when they are applied.
std::vector<std::string> readArguments(const std::vector<std::string>& arguments, Collector& collector,
                                       std::optional<std::string>& configDirOption,
                                       std::vector<std::pair<const Key*, std::string>>& options)
{
    std::vector<std::string> rest;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        const auto equals = argument.find('=');
        // Without "=", find returns npos and substr yields the whole argument as the name.
        const std::string name = argument.substr(0, equals);
        const Key* key = nullptr;
        bool isConfigDir = name == "--config-dir";
        if (!isConfigDir) {
            // Secret keys are skipped, so an argument spelled like one is handed back as unknown.
            for (const Key& candidate : keys())
                if (!candidate.secret && name == optionName(candidate.name)) key = &candidate;
            if (key == nullptr) {
                rest.push_back(argument);
                continue;
            }
        }
        std::string value;
        if (equals != std::string::npos) {
            value = argument.substr(equals + 1);
        } else if (i + 1 < arguments.size()) {
            // Both "--room-port=80" and "--room-port 80" work. In the second form the next
            // argument is consumed whatever it looks like, and the increment keeps the loop from
            // reading it again as an option.
            value = arguments[++i];
        } else {
            collector.problem("option " + name + " needs a value");
            continue;
        }
        if (isConfigDir) configDirOption = value;
        else options.emplace_back(key, value);
    }
    return rest;
}

// Describes the form localApiKey generates. It is applied only to the key file; a key configured
// through rest.api_key just has to be non-empty.
bool isUsableApiKey(const std::string& key)
{
    return key.size() == 32 &&
        key.find_first_not_of("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz") == std::string::npos;
}

// Only the first line counts, and blanks around it are dropped. A missing file and one with an
// unusable key look the same to the caller.
std::optional<std::string> readKeyFile(const fs::path& file)
{
    std::ifstream in(file);
    if (!in) return std::nullopt;
    std::string key;
    std::getline(in, key);
    key = trim(key);
    if (!isUsableApiKey(key)) return std::nullopt;
    return key;
}

// The local key: created once, atomically; when another process was first, its key is used.
std::optional<std::string> localApiKey(const fs::path& configDir, Collector& collector)
{
    const fs::path file = configDir / SettingsLoader::kLocalApiKeyFileName;
    if (auto key = readKeyFile(file)) return key;

    // The result is not examined, because a folder that could not be made shows up as a write
    // error below.
    std::error_code ec;
    fs::create_directories(configDir, ec);
    // sodium_init returns 1 when the library was already initialised, so only a negative result is
    // a failure.
    if (sodium_init() < 0) {
        collector.problem("the random source is not available; no api key");
        return std::nullopt;
    }
    static constexpr char kAlphabet[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    std::string key(32, '0');
    // sizeof counts the terminating NUL, so 63 - 1 gives indexes 0 to 61. randombytes_uniform
    // picks among them without the bias a plain modulo would bring.
    for (char& c : key) c = kAlphabet[randombytes_uniform(sizeof kAlphabet - 1)];

    std::string error;
    if (AtomicFile::createIfAbsent(file, key + "\n", 0600, error)) return key;
    // False with an empty error means the file already existed, so its key is adopted. If that
    // content is unusable, the file is left as it is and no key is returned.
    if (error.empty())
        if (auto existing = readKeyFile(file)) return existing;
    collector.problem(file.string() + ": cannot be written" + (error.empty() ? "" : " (" + error + ")") +
                      "; no api key");
    return std::nullopt;
}

}  // namespace

// A variable set to nothing comes back as an empty string, not as none. Callers tell the two
// apart: load reports an empty key variable as a problem, while xdgHome treats it as unset.
std::optional<std::string> SettingsSources::processEnvironment(const std::string& name)
{
    if (const char* value = std::getenv(name.c_str())) return std::string(value);
    return std::nullopt;
}

LoadedSettings SettingsLoader::load(const SettingsSources& sources)
{
    LoadedSettings out;
    Collector collector(out);

    std::optional<std::string> configDirOption;
    std::vector<std::pair<const Key*, std::string>> options;
    // Has to come first: --config-dir decides which config file is read, although the other
    // options are applied only after that file and the environment.
    out.remainingArguments = readArguments(sources.arguments, collector, configDirOption, options);

    // The defaults must be in place before any source is applied, since apply overwrites these
    // fields.
    out.settings.dataDir = xdgHome(sources, "XDG_DATA_HOME", ".local/share", collector);
    out.settings.stateDir = xdgHome(sources, "XDG_STATE_HOME", ".local/state", collector);
    // An empty option or variable counts as not given and falls through to the next choice. The
    // config folder has no row in the key table, so the config file cannot redirect it.
    if (configDirOption && !configDirOption->empty()) out.settings.configDir = *configDirOption;
    else if (auto dir = sources.environment("OSTREL_CONFIG_DIR"); dir && !dir->empty()) out.settings.configDir = *dir;
    else out.settings.configDir = xdgHome(sources, "XDG_CONFIG_HOME", ".config", collector);

    readConfigFile(out.settings.configDir / kConfigFileName, collector);
    for (const Key& key : keys())
        if (auto value = sources.environment(environmentName(key.name)))
            collector.apply(key, *value, environmentName(key.name));
    for (const auto& [key, value] : options) collector.apply(*key, value, optionName(key->name));

    // Relative folders are resolved against the current folder once, here, so a later change of
    // the working directory does not move them.
    std::error_code ec;
    for (fs::path* dir : {&out.settings.dataDir, &out.settings.stateDir, &out.settings.configDir})
        if (dir->is_relative()) *dir = fs::absolute(*dir, ec);

    // Runs last because it needs the final config folder and must not create a key file when some
    // source supplied a key. If no key can be had, the field stays empty and a problem says why.
    if (out.settings.apiKey.empty())
        out.settings.apiKey = localApiKey(out.settings.configDir, collector).value_or(std::string());
    return out;
}

}  // namespace platform
