// ostrel-fault-proxy: a loopback proxy in front of ostrel-room-server that
// misbehaves on command, for trying drops and lag by hand. Prints its address
// on the first line of stdout, then reads one command a line on stdin.
#include <CLI/CLI.hpp>

#include <iostream>
#include <sstream>
#include <string>

#include "tools/online/FaultProxy.hpp"

namespace {

// Serves both as the footer of the --help text and as the reply to a line that is not understood.
constexpr const char* kCommands =
    "Commands (one a line on stdin):\n"
    "  delay up|down|both <ms>   bytes wait this long (up = to the server)\n"
    "  hold up|down|both on|off  keep the bytes of a direction until released\n"
    "  cut <id>|all              end one connection or all\n"
    "  refuse on|off             close newcomers at once\n"
    "  list                      open connections and counts\n";

// Leaves direction unchanged when the word is unknown.
bool parseDirection(const std::string& word, online::Direction& direction)
{
    if (word == "up") direction = online::Direction::ToServer;
    else if (word == "down") direction = online::Direction::ToClient;
    else if (word == "both") direction = online::Direction::Both;
    else return false;
    return true;
}

bool parseSwitch(const std::string& word, bool& on)
{
    if (word != "on" && word != "off") return false;
    on = word == "on";
    return true;
}

// Turns one input line into one reply. Missing words stay empty and words after the third are
// ignored. A branch is entered only if its direction or switch words parse, so "hold up maybe"
// falls through to the unknown command reply with the list.
std::string handle(online::FaultProxy& proxy, const std::string& line)
{
    std::istringstream words(line);
    std::string verb, a, b;
    words >> verb >> a >> b;
    online::Direction direction{};
    bool on = false;
    if (verb == "delay" && parseDirection(a, direction)) {
        try {
            // stol throws on an empty or non-numeric word, which leads to the usage reply below.
            const long ms = std::stol(b);
            if (ms < 0) return "error: a delay is not negative";
            proxy.setDelay(direction, std::chrono::milliseconds(ms));
            return "ok";
        } catch (const std::exception&) {
            return "error: delay up|down|both <ms>";
        }
    }
    if (verb == "hold" && parseDirection(a, direction) && parseSwitch(b, on)) {
        proxy.hold(direction, on);
        return "ok";
    }
    // Has to come before the id branch, where "all" would fail to parse as a number.
    if (verb == "cut" && a == "all") return "ok " + std::to_string(proxy.cutAll());
    if (verb == "cut" && !a.empty()) {
        try {
            return proxy.cut(std::stoull(a)) ? "ok" : "error: no connection " + a;
        } catch (const std::exception&) {
            return "error: cut <id>|all";
        }
    }
    if (verb == "refuse" && parseSwitch(a, on)) {
        proxy.setRefusing(on);
        return "ok";
    }
    // The ids and the counts are fetched by two separate calls, so a connection that opens or ends
    // in between can show in one and not the other.
    if (verb == "list") {
        std::string out = "ok connections";
        for (auto id : proxy.connections()) out += " " + std::to_string(id);
        const auto counts = proxy.counts();
        out += "; accepted " + std::to_string(counts.accepted) + ", cut " + std::to_string(counts.cut) + ", refused " +
            std::to_string(counts.refused);
        return out;
    }
    return std::string("error: unknown command\n") + kCommands;
}

}  // namespace

int main(int argc, char** argv)
{
    online::FaultProxyOptions options;
    std::string target;
    CLI::App app{"A loopback proxy in front of the room service that delays, holds or cuts on command."};
    app.set_version_flag("--version", std::string("ostrel-fault-proxy ") + OSTREL_VERSION);
    app.add_option("--host", options.listenHost, "address to listen on")->capture_default_str();
    app.add_option("--port", options.listenPort, "port to listen on; 0 picks a free one")->capture_default_str();
    app.add_option("--target", target, "the room service, HOST:PORT")->required();
    app.footer(kCommands);
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        // CLI11 also reports --help and --version by throwing, with exit code 0; its other codes
        // all become 2.
        return app.exit(error) == 0 ? 0 : 2;
    }
    const auto colon = target.rfind(':');
    try {
        // Thrown into the handler below, so a missing port, a non-numeric one and one out of range
        // all end in the same message.
        if (colon == std::string::npos) throw std::invalid_argument("no port");
        options.targetHost = target.substr(0, colon);
        const int port = std::stoi(target.substr(colon + 1));
        // Checked before the narrowing cast, which would turn 70000 into 4464.
        if (port <= 0 || port > 65535) throw std::out_of_range("port");
        options.targetPort = static_cast<std::uint16_t>(port);
    } catch (const std::exception&) {
        std::cerr << "ostrel-fault-proxy: --target must be HOST:PORT\n";
        return 2;
    }
    online::FaultProxy proxy(options);
    std::string error;
    if (!proxy.start(error)) {
        std::cerr << "ostrel-fault-proxy: " << error << '\n';
        return 1;
    }
    // Prints the port actually bound, which differs from the option when that is 0. std::endl
    // flushes, so a program reading through a pipe gets the address at once.
    std::cout << options.listenHost << ':' << proxy.port() << std::endl;
    // Runs until stdin ends; the proxy's destructor then closes the remaining connections. Empty
    // lines get no reply.
    for (std::string line; std::getline(std::cin, line);)
        if (!line.empty()) std::cout << handle(proxy, line) << std::endl;
    return 0;
}
