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

// A room service of its own (the soak gives each pair one, so pairs never meet).
class RoomServiceProcess {
public:
    RoomServiceProcess(const std::string& program, const std::filesystem::path& log);
    ~RoomServiceProcess();
    RoomServiceProcess(const RoomServiceProcess&) = delete;
    RoomServiceProcess& operator=(const RoomServiceProcess&) = delete;

    const std::string& host() const { return _host; }
    std::uint16_t port() const { return _port; }

private:
    std::unique_ptr<ChildProcess> _process;
    std::string _host;
    std::uint16_t _port = 0;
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
    const std::string& roomHost() const { return _room->host(); }
    std::uint16_t roomPort() const { return _room->port(); }

    // The REST server's accounts and games ("accounts", "games"); throws when it does not answer.
    nlohmann::json restState();

private:
    std::unique_ptr<ChildProcess> _rest;
    std::unique_ptr<RoomServiceProcess> _room;
    std::string _restAddress;
};

}  // namespace online
