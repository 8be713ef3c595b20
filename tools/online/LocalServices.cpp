/*
 * Runs the two servers as child processes and learns where each one listens from the first line it
 * prints, as both are started with port 0. The REST server comes up first, then the room service;
 * if either fails, what was already started is stopped before the exception leaves. restState()
 * then talks to the REST server over HTTP at the address it printed.
 */
#include "tools/online/LocalServices.hpp"

#include <signal.h>

#include <httplib.h>

#include <stdexcept>

namespace online {

namespace {

using namespace std::chrono_literals;

// Asks for an orderly end and allows it 10 seconds. The pointer is cleared, so a second call does
// nothing.
void stopService(std::unique_ptr<ChildProcess>& service)
{
    if (!service) return;
    kill(service->pid(), SIGTERM);
    service->finish(10s);
    service.reset();
}

}  // namespace

RoomServiceProcess::RoomServiceProcess(const std::string& program, const std::filesystem::path& log)
{
    // Every phone of a soak connects from this one address.
    _process = std::make_unique<ChildProcess>(
        program,
        std::vector<std::string>{"--host", "127.0.0.1", "--port", "0", "--max-connections-per-source", "0",
                                 "--max-rooms-per-source", "100000"},
        std::vector<std::string>{}, log);
    const std::string address = _process->readLine(20s);
    const auto colon = address.rfind(':');
    if (colon == std::string::npos) {
        stopService(_process);
        throw std::runtime_error("the room service did not start; see " + log.string());
    }
    _host = address.substr(0, colon);
    _port = static_cast<std::uint16_t>(std::stoi(address.substr(colon + 1)));
}

RoomServiceProcess::~RoomServiceProcess()
{
    stopService(_process);
}

LocalServices::LocalServices(const Programs& programs, const std::filesystem::path& folder)
{
    std::filesystem::create_directories(folder / "rest");
    _rest = std::make_unique<ChildProcess>(
        programs.restServer,
        std::vector<std::string>{"--host", "127.0.0.1", "--port", "0", "--data-dir", (folder / "rest").string(),
                                 "--api-key", ApiKey, "--test-hooks", "--results-per-pair-per-minute", "0",
                                 "--results-against-player-per-minute", "0", "--registrations-per-source-per-minute",
                                 "0", "--registrations-per-minute", "0"},
        std::vector<std::string>{}, folder / "rest.log");
    _restAddress = _rest->readLine(20s);
    // rfind with position 0 tests only for a prefix.
    if (_restAddress.rfind("http://", 0) != 0) {
        stopService(_rest);
        throw std::runtime_error("the REST server did not start; see " + (folder / "rest.log").string());
    }
    try {
        _room = std::make_unique<RoomServiceProcess>(programs.roomServer, folder / "room.log");
    } catch (...) {
        // The destructor does not run for an object whose constructor throws, so the REST server
        // has to be stopped here.
        stopService(_rest);
        throw;
    }
}

LocalServices::~LocalServices()
{
    stopService(_rest);
    _room.reset();
}

nlohmann::json LocalServices::restState()
{
    const std::string hostPort = _restAddress.substr(std::string("http://").size());
    const auto colon = hostPort.rfind(':');
    httplib::Client client(hostPort.substr(0, colon), std::stoi(hostPort.substr(colon + 1)));
    client.set_read_timeout(20, 0);
    const auto reply = client.Post("/test/state", httplib::Params{{"api_key", ApiKey}});
    if (!reply || reply->status != 200) throw std::runtime_error("the REST server's state hook did not answer");
    return nlohmann::json::parse(reply->body);
}

}  // namespace online
