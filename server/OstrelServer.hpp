#pragma once

// One server process's HTTP side: the REST actions under "/v1/", the maintenance-state file
// at "/games/ostrel/MaintenanceState.json" and, when enabled on loopback, the test hooks under
// "/test/". Requests run on a pool of threads; the state they share is the database.
//
// Test hooks are form POSTs that carry "api_key" like every action and answer
// {"status":"success"} or {"status":"failed","error":...}:
//   /test/reset             drop all accounts and games but the bot, restore the default
//                           maintenance file, clear faults, throttles and the call log
//   /test/maintenance       isMaintenance ("true"), title, message, ios_latest_version,
//                           android_latest_version (absent: the defaults); or body (the file's
//                           text, verbatim); or remove ("true": no file, so GET answers 404)
//   /test/invalidate_token  uuid: that account's token stops working (the next use gets 401)
//   /test/inject            action ("users/login", ...), fault ("401", "500", "failed",
//                           "non_json", "delay"), times (default 1), delay_ms (default 25000);
//                           the next `times` requests of that action get the fault and change
//                           nothing, except "delay", which answers normally after the delay
//   /test/clear_faults      disarm every injected fault
//   /test/state             {"accounts":[...], "games":[...], "calls":[...]}: the stored state
//                           without secrets, and the last 1000 requests under /v1/ with their
//                           fields in arrival order ("pass" and "api_key" values redacted), the
//                           Authorization header's form ("absent", "empty", "token", "other"),
//                           the token's owner (null if unknown), the HTTP status and "status"

#include "server/HttpFront.hpp"
#include "server/MaintenanceFile.hpp"
#include "server/RestService.hpp"
#include "server/ServerDatabase.hpp"
#include "server/ServerSettings.hpp"
#include "server/TestHooks.hpp"

#include <memory>
#include <optional>
#include <string>

namespace server {

class OstrelServer {
public:
    static constexpr const char* DatabaseFileName = "ostrel-server.sqlite3";
    static constexpr const char* MaintenancePath = "/games/ostrel/MaintenanceState.json";
    static constexpr std::size_t MaxBodyBytes = 16 * 1024;

    // Creates the data folder, opens the database and writes the default maintenance file if
    // there is none; throws std::runtime_error when the folder or the database cannot be used.
    explicit OstrelServer(ServerSettings settings);
    ~OstrelServer();
    OstrelServer(const OstrelServer&) = delete;
    OstrelServer& operator=(const OstrelServer&) = delete;

    // Binds and accepts requests on a background thread; false, with error set, when not.
    bool Start(std::string& error);
    void Stop();

    int Port() const { return _port; }
    // "http://host:port"
    std::string Address() const;

private:
    HttpResponse Dispatch(const HttpRequest& request);
    RestReply HandleAction(const HttpRequest& request, const std::string& action);
    RestReply Process(const HttpRequest& request, const std::string& action, std::optional<FormBody>& form);
    void LogCall(const HttpRequest& request, const std::string& action, const std::optional<FormBody>& form,
                 const RestReply& reply);
    RestReply HandleHook(const HttpRequest& request, const std::string& hook);
    RestReply RunHook(const std::string& hook, const FormBody& form);
    RestReply Inspect();

    ServerSettings _settings;
    ServerDatabase _database;
    RankingReader _ranking;
    RestService _service;
    MaintenanceFile _maintenance;
    std::unique_ptr<TestHooks> _hooks;
    std::unique_ptr<HttpFront> _http;
    int _port = 0;
};

}  // namespace server
