#include "tools/online/LocalServices.hpp"

#include <signal.h>

#include <httplib.h>

#include <stdexcept>

namespace online {

namespace {

using namespace std::chrono_literals;

void stopService(std::unique_ptr<ChildProcess>& service)
{
    if (!service) return;
    kill(service->pid(), SIGTERM);
    service->finish(10s);
    service.reset();
}

}  // namespace

LocalServices::LocalServices(const Programs& programs, const std::filesystem::path& folder)
{
    std::filesystem::create_directories(folder / "rest");
    _rest = std::make_unique<ChildProcess>(
        programs.restServer,
        std::vector<std::string>{"--host", "127.0.0.1", "--port", "0", "--data-dir", (folder / "rest").string(),
                                 "--api-key", ApiKey, "--test-hooks", "--results-per-pair-per-minute", "0"},
        std::vector<std::string>{}, folder / "rest.log");
    _room = std::make_unique<ChildProcess>(programs.roomServer,
                                           std::vector<std::string>{"--host", "127.0.0.1", "--port", "0"},
                                           std::vector<std::string>{}, folder / "room.log");
    _restAddress = _rest->readLine(20s);
    const std::string room = _room->readLine(20s);
    const auto colon = room.rfind(':');
    if (_restAddress.rfind("http://", 0) != 0 || colon == std::string::npos) {
        stopService(_rest);
        stopService(_room);
        throw std::runtime_error("a local service did not start; see the logs in " + folder.string());
    }
    _roomHost = room.substr(0, colon);
    _roomPort = static_cast<std::uint16_t>(std::stoi(room.substr(colon + 1)));
}

LocalServices::~LocalServices()
{
    stopService(_rest);
    stopService(_room);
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
