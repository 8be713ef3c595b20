#pragma once

// One server process's HTTP side: the REST actions under "/v1/", the maintenance-state file
// at "/games/ostrel/MaintenanceState.json" and, when enabled on loopback, the test hooks under
// "/test/". Requests run on a pool of threads; the state they share is the database.

#include "server/MaintenanceFile.hpp"
#include "server/RestService.hpp"
#include "server/ServerDatabase.hpp"
#include "server/ServerSettings.hpp"
#include "server/TestHooks.hpp"

#include <memory>
#include <string>
#include <thread>

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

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
    void Route();
    void HandleAction(const httplib::Request& request, httplib::Response& response, const std::string& action);
    RestReply Process(const httplib::Request& request, const std::string& action, std::optional<FormBody>& form);
    void LogCall(const httplib::Request& request, const std::string& action, const std::optional<FormBody>& form,
                 const RestReply& reply);
    void HandleHook(const httplib::Request& request, httplib::Response& response, const std::string& hook);
    RestReply RunHook(const std::string& hook, const FormBody& form);
    RestReply Inspect();

    ServerSettings _settings;
    ServerDatabase _database;
    RestService _service;
    MaintenanceFile _maintenance;
    std::unique_ptr<TestHooks> _hooks;
    std::unique_ptr<httplib::Server> _http;
    std::thread _thread;
    int _port = 0;
};

}  // namespace server
