/*
 * Routes HTTP requests to the REST actions, the maintenance text and the test hooks, and turns
 * each outcome into a response. The constructor prepares the database file before the members that
 * open it, then builds the HTTP front, whose callback runs Dispatch; Start begins listening.
 * Dispatch passes an action to HandleAction, where an injected fault may replace or delay it, and
 * from there to Process and the service. A hook goes through HandleHook, which checks the key, to
 * RunHook. When hooks are on, HandleAction logs each call with its reply and the form that Process
 * parsed.
 */
#include "server/OstrelServer.hpp"

#include "server/FieldRules.hpp"
#include "server/Secrets.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <filesystem>
#include <iostream>
#include <stdexcept>

namespace server {

namespace {

using Json = nlohmann::ordered_json;

// A request occupies the thread that runs Dispatch until its reply is ready, and an injected delay
// counts towards that time.
constexpr int HttpThreads = 32;
constexpr std::chrono::milliseconds DefaultInjectedDelay{25000};
// Ten minutes. RunHook accepts 0 and this value itself, and refuses anything outside them.
constexpr std::int32_t MaxInjectedDelayMs = 600000;
constexpr std::int32_t MaxInjectedTimes = 1000;

// The database holds password hashes and token digests: the folder is the owner's alone
// (0700) and so are the database and its journal files (0600). A folder that already
// existed is tightened only when it is ours, that is when it holds the database.
std::filesystem::path PrepareDatabaseFile(const ServerSettings& settings)
{
    namespace fs = std::filesystem;
    // An empty path joined with the file name is a bare relative name, which would put the
    // database in the working directory.
    if (settings.dataDir.empty()) throw std::runtime_error("no data folder given");
    const fs::path file = settings.dataDir / OstrelServer::DatabaseFileName;
    std::error_code error;
    // Must be asked before create_directories, after which the folder exists either way and a new
    // one could not be told from an old one.
    const bool existed = fs::exists(settings.dataDir, error);
    fs::create_directories(settings.dataDir, error);
    if (error || !fs::is_directory(settings.dataDir)) {
        throw std::runtime_error("cannot create the data folder " + settings.dataDir.string());
    }
    // A new folder gets its mode from the umask, for example 0755 under 022, so it is narrowed
    // here before the database file is created in it.
    if (!existed || fs::exists(file, error)) {
        fs::permissions(settings.dataDir, fs::perms::owner_all, fs::perm_options::replace, error);
        if (error) throw std::runtime_error("cannot restrict the data folder " + settings.dataDir.string());
    } else if ((fs::status(settings.dataDir, error).permissions() & (fs::perms::group_all | fs::perms::others_all)) !=
               fs::perms::none) {
        std::cerr << "ostrel-server: warning: the data folder " << settings.dataDir.string()
                  << " is open to other users; the database itself is kept private\n";
    }
    // Without O_TRUNC an existing database keeps its contents, and a new file is empty, which
    // SQLite takes as an empty database. O_NOFOLLOW makes the call fail when the file name is a
    // symbolic link. The mode argument counts only at creation, so fchmod sets 0600 on a file that
    // was already there.
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0 || ::fchmod(fd, 0600) != 0) {
        if (fd >= 0) ::close(fd);
        throw std::runtime_error("cannot create the database file " + file.string());
    }
    ::close(fd);
    // SQLite gives its journal files the database's mode; older ones are tightened here.
    for (const char* suffix : {"-wal", "-shm"}) {
        // The suffix is appended to the whole name, as SQLite does it:
        // "ostrel-server.sqlite3-wal". The path operator / would name a child of the file instead.
        const fs::path journal = file.string() + suffix;
        if (fs::exists(journal, error)) {
            fs::permissions(journal, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::replace, error);
        }
    }
    // Runs while the argument for _database is being computed, so it is done before the database,
    // the ranking reader and the service are constructed.
    Secrets::Initialise();
    return file;
}

HttpResponse ToResponse(const RestReply& reply)
{
    return {reply.httpStatus, reply.body, reply.contentType};
}

// Keeps an absent header (nullopt) apart from one that is present but empty. LogCall relies on
// this to report "absent".
std::optional<std::string> HeaderValue(const HttpRequest& request, std::string_view name)
{
    const std::string* value = request.Header(name);
    return value != nullptr ? std::optional<std::string>(*value) : std::nullopt;
}

// Compares without regard to case and allows parameters: "Application/X-WWW-Form-Urlencoded;
// charset=utf-8" passes because a ';' follows the 33 characters of the name, while a longer word
// that merely begins with the name fails. The size is tested first, so the index stays in range. A
// missing header becomes an empty string and fails.
bool IsFormContentType(const HttpRequest& request)
{
    std::string type = HeaderValue(request, "Content-Type").value_or(std::string());
    // std::tolower is undefined for negative values other than EOF, which a plain char above 127
    // can be, hence the cast to unsigned char.
    for (char& c : type) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const std::string_view expected = "application/x-www-form-urlencoded";
    return type.starts_with(expected) && (type.size() == expected.size() || type[expected.size()] == ';');
}

// Parsing with exceptions off gives a discarded value for a body that is not JSON, such as the
// injected HTML page, and the result is then an empty string. The contains test must come before
// json["status"], since reading a missing key of a const object is undefined.
std::string ReplyStatus(const RestReply& reply)
{
    const Json json = Json::parse(reply.body, nullptr, false);
    return json.is_object() && json.contains("status") && json["status"].is_string() ? json["status"].get<std::string>()
                                                                                     : std::string();
}

}  // namespace

// Members are built in the order the header declares them, and that order matters: _settings comes
// first because the others read it after the parameter was moved from, and _database comes before
// _ranking, whose statements need the tables to exist.
OstrelServer::OstrelServer(ServerSettings settings)
    : _settings(std::move(settings)),
      _database(PrepareDatabaseFile(_settings)),
      _ranking(_settings.dataDir / DatabaseFileName),
      _service(_database, _ranking, _settings.apiKey, _settings.avatarCount, _settings.throttles),
      _maintenance(_settings.dataDir, _settings.appVersion)
{
    // A file left by an earlier run is kept, so a maintenance state survives a restart.
    _maintenance.WriteDefaultIfMissing();
    // A null _hooks is how the rest of the class knows that hooks are off.
    if (_settings.testHooks) _hooks = std::make_unique<TestHooks>();
    HttpFrontOptions options;
    options.host = _settings.host;
    options.port = _settings.port;
    options.workers = HttpThreads;
    options.limits.maxBodyBytes = MaxBodyBytes;
    // The callback holds `this`, which stays valid because the class cannot be copied or moved and
    // _http, declared after the members that Dispatch uses, is destroyed before them.
    _http = std::make_unique<HttpFront>(options, [this](const HttpRequest& request) { return Dispatch(request); });
}

// Ends request handling while all members still exist. Stop may therefore run a second time, or
// without a Start before it.
OstrelServer::~OstrelServer()
{
    Stop();
}

std::string OstrelServer::Address() const
{
    const bool v6 = _settings.host.find(':') != std::string::npos;
    return "http://" + (v6 ? "[" + _settings.host + "]" : _settings.host) + ":" + std::to_string(_port);
}

bool OstrelServer::Start(std::string& error)
{
    // The hooks can wipe the database and replace the maintenance file, so a host that is not
    // loopback is refused before anything is bound.
    if (_settings.testHooks && !IsLoopbackHost(_settings.host)) {
        error = "test hooks are only served on a loopback address";
        return false;
    }
    if (!_http->Start(error)) return false;
    _port = _http->Port();
    return true;
}

void OstrelServer::Stop()
{
    // The hooks stop before the front so that a request held in an injected delay can end: Sleep
    // returns false and HandleAction answers 503.
    if (_hooks) _hooks->Stop();
    _http->Stop();
}

// Runs on several threads at once. Exceptions end here: the details go to stderr and the client
// sees only a plain 500. A known path with the wrong method falls through to the empty 404.
HttpResponse OstrelServer::Dispatch(const HttpRequest& request)
{
    try {
        const std::string_view path = request.path;
        if (request.method == "POST" && path.starts_with("/v1/")) {
            const std::string action(path.substr(4));
            // "/v1/users/login" gives the action "users/login". An unknown action is refused
            // before HandleAction, so it neither uses up an injected fault nor enters the call
            // log.
            if (!RestService::IsAction(action)) return ToResponse(RestService::Refusal(404, "unknown action"));
            return ToResponse(HandleAction(request, action));
        }
        if (request.method == "GET" && path == MaintenancePath) {
            const std::optional<std::string> text = _maintenance.Read();
            if (!text) return {404, std::string(), std::string()};
            return {200, *text, "application/json; charset=utf-8"};
        }
        if (_hooks && request.method == "POST" && path.starts_with("/test/")) {
            const std::string hook(path.substr(6));
            // RunHook answers a name it does not recognise with the stored state, so this list is
            // what turns unknown hooks into a 404. A new hook needs an entry here as well as a
            // branch there.
            for (const char* name : {"reset", "maintenance", "invalidate_token", "inject", "clear_faults", "state"}) {
                if (hook == name) return ToResponse(HandleHook(request, hook));
            }
        }
        return {404, std::string(), std::string()};
    } catch (const std::exception& e) {
        std::cerr << "ostrel-server: internal error: " << e.what() << '\n';
    } catch (...) {
        std::cerr << "ostrel-server: internal error\n";
    }
    return ToResponse(RestService::Refusal(500, "internal error"));
}

// An injected fault either fills `reply`, and the action is skipped, or is a delay, which leaves
// `reply` empty so that the action still runs once the wait is over.
RestReply OstrelServer::HandleAction(const HttpRequest& request, const std::string& action)
{
    std::optional<FormBody> form;
    std::optional<RestReply> reply;
    if (_hooks) {
        if (const std::optional<TestHooks::Injection> injection = _hooks->Take(action)) {
            switch (injection->fault) {
            case Fault::Unauthorized: reply = RestService::Refusal(401, "injected fault"); break;
            case Fault::ServerError: reply = RestService::Refusal(500, "injected fault"); break;
            case Fault::Failed: reply = RestService::Refusal(200, "injected fault"); break;
            case Fault::NonJson:
                reply = RestReply{200, "<html><body>Service temporarily unavailable</body></html>", "text/html"};
                break;
            case Fault::Delay:
                if (!_hooks->Sleep(injection->delay)) reply = RestService::Refusal(503, "the server is stopping");
                break;
            }
        }
    }
    if (!reply) reply = Process(request, action, form);
    if (_hooks) LogCall(request, action, form, *reply);
    return *reply;
}

// `form` is an output as well: it stays empty when the content type or the body is refused, and
// otherwise outlives the call so that HandleAction can log it.
RestReply OstrelServer::Process(const HttpRequest& request, const std::string& action, std::optional<FormBody>& form)
{
    if (!IsFormContentType(request)) {
        return RestService::Refusal(415, "the body must be application/x-www-form-urlencoded");
    }
    std::string error;
    form = FormBody::Parse(request.body, error);
    if (!form) return RestService::Refusal(400, error);
    return _service.Handle(action, *form, HeaderValue(request, "Authorization"), request.source);
}

// Needs _hooks to be set; HandleAction checks that before calling.
void OstrelServer::LogCall(const HttpRequest& request, const std::string& action, const std::optional<FormBody>& form,
                           const RestReply& reply)
{
    Json fields = Json::array();
    if (form) {
        for (const auto& [name, value] : form->Fields()) {
            // The name is still logged, so a test can see that the field was sent without seeing
            // its value.
            const bool secret = name == "pass" || name == "api_key";
            fields.push_back(Json::array({name, secret ? std::string("<redacted>") : value}));
        }
    }
    std::string authorization = "absent";
    Json tokenOwner = nullptr;
    if (const std::optional<std::string> value = HeaderValue(request, "Authorization")) {
        const std::string& header = *value;
        // Trailing blanks are not part of a header value, so "Token " arrives as "Token".
        if (header == "Token" || header == "Token ") {
            authorization = "empty";
        } else if (header.starts_with("Token ")) {
            authorization = "token";
            // substr(6) drops "Token ". The lookup goes by digest, and a token that matches no
            // account leaves the owner null.
            if (const auto owner = _database.FindByTokenDigest(Secrets::TokenDigest(header.substr(6)))) {
                tokenOwner = owner->uuid;
            }
        } else {
            authorization = "other";
        }
    }
    _hooks->LogCall(Json{{"action", action},
                         {"fields", std::move(fields)},
                         {"authorization", authorization},
                         {"token_owner", tokenOwner},
                         {"http_status", reply.httpStatus},
                         {"status", ReplyStatus(reply)}});
}

// The key is checked before any hook runs, and a wrong one gets a 403 with an empty body.
RestReply OstrelServer::HandleHook(const HttpRequest& request, const std::string& hook)
{
    std::string error;
    const std::optional<FormBody> form = FormBody::Parse(request.body, error);
    if (!form) return RestService::Refusal(400, error);
    if (!_service.HasValidApiKey(*form)) return RestReply{403, std::string()};
    return RunHook(hook, *form);
}

RestReply OstrelServer::RunHook(const std::string& hook, const FormBody& form)
{
    // Gives an empty string for an absent field as well as for an empty one. Where the two must
    // differ, the code below asks form.Find.
    const auto text = [&form](const char* name) {
        const std::string* value = form.Find(name);
        return value != nullptr ? *value : std::string();
    };
    const RestReply success{200, R"({"status":"success"})"};

    if (hook == "reset") {
        _database.Reset();
        _service.ClearThrottles();
        _maintenance.WriteDefault();
        _hooks->ClearFaults();
        _hooks->ClearCalls();
        return success;
    }
    if (hook == "maintenance") {
        // "remove" wins over "body", and "body" over the single fields. A body is written as it
        // came, so a test can also serve text that is not valid JSON.
        if (text("remove") == "true") {
            _maintenance.Remove();
        } else if (form.Find("body") != nullptr) {
            _maintenance.Write(text("body"));
        } else {
            // Starting from the defaults lets an absent version field keep its value, while one
            // sent empty overwrites it with an empty string.
            MaintenanceState state = _maintenance.DefaultState();
            state.isMaintenance = text("isMaintenance") == "true";
            state.title = text("title");
            state.message = text("message");
            if (form.Find("ios_latest_version") != nullptr) state.iosLatestVersion = text("ios_latest_version");
            if (form.Find("android_latest_version") != nullptr) {
                state.androidLatestVersion = text("android_latest_version");
            }
            _maintenance.Write(MaintenanceFile::Compose(state));
        }
        return success;
    }
    if (hook == "invalidate_token") {
        const std::optional<Account> account = _database.FindByUuid(text("uuid"));
        if (!account || account->IsBot()) return RestService::Refusal(200, "no such account");
        // The new token is thrown away and only its digest is stored, so the token the client
        // holds no longer matches and nobody knows the one that would.
        _database.SetTokenDigest(account->id, Secrets::TokenDigest(Secrets::NewToken()));
        return success;
    }
    if (hook == "inject") {
        const std::optional<Fault> fault = ParseFault(text("fault"));
        const std::string action = text("action");
        TestHooks::Injection injection;
        injection.delay = DefaultInjectedDelay;
        // Without "times" the injection keeps the count it was constructed with. With it, 1 and
        // 1000 are accepted, and 0 and 1001 are refused.
        if (form.Find("times") != nullptr) {
            const std::optional<std::int32_t> times = ParseInt32(text("times"));
            if (!times || *times < 1 || *times > MaxInjectedTimes) return RestService::Refusal(200, "bad times");
            injection.remaining = *times;
        }
        if (form.Find("delay_ms") != nullptr) {
            const std::optional<std::int32_t> delay = ParseInt32(text("delay_ms"));
            if (!delay || *delay < 0 || *delay > MaxInjectedDelayMs) return RestService::Refusal(200, "bad delay_ms");
            injection.delay = std::chrono::milliseconds(*delay);
        }
        // Nothing is armed until every field has passed, so a refused request leaves the earlier
        // faults as they were.
        if (!fault || !RestService::IsAction(action)) return RestService::Refusal(200, "unknown fault or action");
        injection.fault = *fault;
        _hooks->Inject(action, injection);
        return success;
    }
    if (hook == "clear_faults") {
        _hooks->ClearFaults();
        return success;
    }
    return Inspect();
}

RestReply OstrelServer::Inspect()
{
    Json accounts = Json::array();
    for (const Account& account : _database.AllAccounts()) {
        // Passwords are reported only as present or not, and the optional fields as null rather
        // than left out, so every account has the same keys.
        accounts.push_back(Json{{"uuid", account.uuid},
                                {"name", account.name},
                                {"gender", account.gender},
                                {"avatar", account.avatar ? Json(*account.avatar) : Json(nullptr)},
                                {"os_name", account.osName ? Json(*account.osName) : Json(nullptr)},
                                {"has_password", account.confirmedPassHash.has_value()},
                                {"has_pending_password", account.pendingPassHash.has_value()},
                                {"win", account.win},
                                {"lose", account.lose},
                                {"even", account.even},
                                {"rate", account.rate}});
    }
    Json games = Json::array();
    for (const StoredGame& game : _database.AllGames()) {
        games.push_back(Json{{"id", game.id},
                             {"black", game.blackUuid},
                             {"white", game.whiteUuid},
                             {"record", game.record},
                             {"result", game.result},
                             {"saved_at", game.savedAt},
                             {"black_rate_before", game.blackRateBefore},
                             {"white_rate_before", game.whiteRateBefore},
                             {"black_rate_after", game.blackRateAfter},
                             {"white_rate_after", game.whiteRateAfter}});
    }
    const Json state{{"status", "success"}, {"accounts", accounts}, {"games", games}, {"calls", _hooks->Calls()}};
    // Stored names and logged fields may hold invalid UTF-8, on which a plain dump throws;
    // "replace" puts U+FFFD in its place.
    return {200, state.dump(-1, ' ', false, Json::error_handler_t::replace)};
}

}  // namespace server
