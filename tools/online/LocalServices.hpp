#pragma once
// The two local services an online match needs, as child processes on free
// loopback ports: ostrel-server (REST, its own data folder, test hooks on, no
// cap on results per pair) and ostrel-room-server. Stopped with the object.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "tools/online/ChildProcess.hpp"

namespace online {

struct Programs {
    std::string app;  // ostrel
    std::string restServer;  // ostrel-server
    std::string roomServer;  // ostrel-room-server
};

class LocalServices {
public:
    static constexpr const char* ApiKey = "OnlineTestApiKey0123456789abcdef";

    // Throws std::runtime_error when a service does not start.
    LocalServices(const Programs& programs, const std::filesystem::path& folder);
    ~LocalServices();
    LocalServices(const LocalServices&) = delete;
    LocalServices& operator=(const LocalServices&) = delete;

    // "http://127.0.0.1:PORT"
    const std::string& restAddress() const { return _restAddress; }
    const std::string& roomHost() const { return _roomHost; }
    std::uint16_t roomPort() const { return _roomPort; }

    // The REST server's accounts and games ("accounts", "games"); throws when it does not answer.
    nlohmann::json restState();

private:
    std::unique_ptr<ChildProcess> _rest;
    std::unique_ptr<ChildProcess> _room;
    std::string _restAddress;
    std::string _roomHost;
    std::uint16_t _roomPort = 0;
};

}  // namespace online
