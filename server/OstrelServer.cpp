#include "server/OstrelServer.hpp"

#include "server/FieldRules.hpp"
#include "server/Secrets.hpp"

#include <httplib.h>

#include <cctype>
#include <chrono>
#include <filesystem>
#include <iostream>
#include <stdexcept>

namespace server {

namespace {

using Json = nlohmann::ordered_json;

constexpr int HttpThreads = 32;
constexpr std::chrono::milliseconds DefaultInjectedDelay{25000};
constexpr std::int32_t MaxInjectedDelayMs = 600000;
constexpr std::int32_t MaxInjectedTimes = 1000;

std::filesystem::path PrepareDatabaseFile(const ServerSettings& settings)
{
    if (settings.dataDir.empty()) throw std::runtime_error("no data folder given");
    std::error_code error;
    std::filesystem::create_directories(settings.dataDir, error);
    if (error || !std::filesystem::is_directory(settings.dataDir)) {
        throw std::runtime_error("cannot create the data folder " + settings.dataDir.string());
    }
    Secrets::Initialise();
    return settings.dataDir / OstrelServer::DatabaseFileName;
}

void Send(httplib::Response& response, const RestReply& reply)
{
    response.status = reply.httpStatus;
    response.set_content(reply.body, reply.contentType.c_str());
}

bool IsFormContentType(const httplib::Request& request)
{
    std::string type = request.get_header_value("Content-Type");
    for (char& c : type) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const std::string_view expected = "application/x-www-form-urlencoded";
    return type.starts_with(expected) && (type.size() == expected.size() || type[expected.size()] == ';');
}

std::string ReplyStatus(const RestReply& reply)
{
    const Json json = Json::parse(reply.body, nullptr, false);
    return json.is_object() && json.contains("status") && json["status"].is_string() ? json["status"].get<std::string>()
                                                                                     : std::string();
}

}  // namespace

OstrelServer::OstrelServer(ServerSettings settings)
    : _settings(std::move(settings)),
      _database(PrepareDatabaseFile(_settings)),
      _service(_database, _settings.apiKey, _settings.avatarCount),
      _maintenance(_settings.dataDir, _settings.appVersion),
      _http(std::make_unique<httplib::Server>())
{
    _maintenance.WriteDefaultIfMissing();
    if (_settings.testHooks) _hooks = std::make_unique<TestHooks>();
    Route();
}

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
    if (_settings.testHooks && !IsLoopbackHost(_settings.host)) {
        error = "test hooks are only served on a loopback address";
        return false;
    }
    if (_settings.port == 0) {
        _port = _http->bind_to_any_port(_settings.host);
    } else {
        _port = _http->bind_to_port(_settings.host, _settings.port) ? _settings.port : -1;
    }
    if (_port <= 0) {
        error = "cannot listen on " + _settings.host + " port " + std::to_string(_settings.port);
        _port = 0;
        return false;
    }
    _listenEnded = false;
    _thread = std::thread([this] {
        _http->listen_after_bind();
        _listenEnded = true;
    });
    while (!_http->is_running() && !_listenEnded) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    if (_listenEnded) {
        _thread.join();
        error = "the server stopped as soon as it started";
        return false;
    }
    return true;
}

void OstrelServer::Stop()
{
    if (_hooks) _hooks->Stop();
    if (_thread.joinable()) {
        _http->stop();
        _thread.join();
    }
}

void OstrelServer::Route()
{
    _http->new_task_queue = [] { return new httplib::ThreadPool(HttpThreads); };
    _http->set_payload_max_length(MaxBodyBytes);
    _http->set_keep_alive_max_count(1000);
    _http->set_keep_alive_timeout(2);
    _http->set_tcp_nodelay(true);
    _http->set_exception_handler([](const httplib::Request&, httplib::Response& response, std::exception_ptr thrown) {
        try {
            std::rethrow_exception(thrown);
        } catch (const std::exception& e) {
            std::cerr << "ostrel-server: internal error: " << e.what() << '\n';
        } catch (...) {
            std::cerr << "ostrel-server: internal error\n";
        }
        Send(response, RestService::Refusal(500, "internal error"));
    });

    for (const std::string& action : RestService::Actions()) {
        _http->Post("/v1/" + action, [this, action](const httplib::Request& request, httplib::Response& response) {
            HandleAction(request, response, action);
        });
    }
    _http->Post("/v1/.*", [](const httplib::Request&, httplib::Response& response) {
        Send(response, RestService::Refusal(404, "unknown action"));
    });

    _http->Get(R"(/games/ostrel/MaintenanceState\.json)", [this](const httplib::Request&, httplib::Response& response) {
        const std::optional<std::string> text = _maintenance.Read();
        if (!text) {
            response.status = 404;
            return;
        }
        response.set_content(*text, "application/json; charset=utf-8");
    });

    if (_hooks) {
        for (const char* hook : {"reset", "maintenance", "invalidate_token", "inject", "clear_faults", "state"}) {
            const std::string name = hook;
            _http->Post("/test/" + name, [this, name](const httplib::Request& request, httplib::Response& response) {
                HandleHook(request, response, name);
            });
        }
    }
}

void OstrelServer::HandleAction(const httplib::Request& request, httplib::Response& response, const std::string& action)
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
    Send(response, *reply);
}

RestReply OstrelServer::Process(const httplib::Request& request, const std::string& action,
                                std::optional<FormBody>& form)
{
    if (!IsFormContentType(request)) {
        return RestService::Refusal(415, "the body must be application/x-www-form-urlencoded");
    }
    std::string error;
    form = FormBody::Parse(request.body, error);
    if (!form) return RestService::Refusal(400, error);
    std::optional<std::string> authorization;
    if (request.has_header("Authorization")) authorization = request.get_header_value("Authorization");
    return _service.Handle(action, *form, authorization);
}

void OstrelServer::LogCall(const httplib::Request& request, const std::string& action,
                           const std::optional<FormBody>& form, const RestReply& reply)
{
    Json fields = Json::array();
    if (form) {
        for (const auto& [name, value] : form->Fields()) {
            const bool secret = name == "pass" || name == "api_key";
            fields.push_back(Json::array({name, secret ? std::string("<redacted>") : value}));
        }
    }
    std::string authorization = "absent";
    Json tokenOwner = nullptr;
    if (request.has_header("Authorization")) {
        const std::string header = request.get_header_value("Authorization");
        // Trailing blanks are not part of a header value, so "Token " arrives as "Token".
        if (header == "Token" || header == "Token ") {
            authorization = "empty";
        } else if (header.starts_with("Token ")) {
            authorization = "token";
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

void OstrelServer::HandleHook(const httplib::Request& request, httplib::Response& response, const std::string& hook)
{
    std::string error;
    const std::optional<FormBody> form = FormBody::Parse(request.body, error);
    if (!form) return Send(response, RestService::Refusal(400, error));
    if (!_service.HasValidApiKey(*form)) return Send(response, RestReply{403, std::string()});
    Send(response, RunHook(hook, *form));
}

RestReply OstrelServer::RunHook(const std::string& hook, const FormBody& form)
{
    const auto text = [&form](const char* name) {
        const std::string* value = form.Find(name);
        return value != nullptr ? *value : std::string();
    };
    const RestReply success{200, R"({"status":"success"})"};

    if (hook == "reset") {
        _database.Reset();
        _maintenance.WriteDefault();
        _hooks->ClearFaults();
        _hooks->ClearCalls();
        return success;
    }
    if (hook == "maintenance") {
        if (text("remove") == "true") {
            _maintenance.Remove();
        } else if (form.Find("body") != nullptr) {
            _maintenance.Write(text("body"));
        } else {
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
        _database.SetTokenDigest(account->id, Secrets::TokenDigest(Secrets::NewToken()));
        return success;
    }
    if (hook == "inject") {
        const std::optional<Fault> fault = ParseFault(text("fault"));
        const std::string action = text("action");
        TestHooks::Injection injection;
        injection.delay = DefaultInjectedDelay;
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
    return {200, state.dump(-1, ' ', false, Json::error_handler_t::replace)};
}

}  // namespace server
