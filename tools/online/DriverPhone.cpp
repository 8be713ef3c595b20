/*
 * Runs the app as a child process in driver mode and steers it with text commands, reading JSON
 * objects back from its stdout. Nearly everything goes through ask(), which sends one command and
 * takes the next JSON answer; a null answer means none came in time or the app is gone. On top of
 * that sit the longer steps, such as walking through registration. The app's stderr goes to a log
 * in the home folder, which the log methods read and mark() adds to.
 */
#include "tools/online/DriverPhone.hpp"

#include <deque>
#include <fstream>
#include <thread>

namespace online {

namespace {

using namespace std::chrono_literals;

}  // namespace

DriverPhone::DriverPhone(const Programs& programs, const LocalServices& services, std::filesystem::path home,
                         std::uint16_t roomPort, std::string name)
    : _name(std::move(name)), _log(home / "app.log")
{
    // Must come before the start, because the child's log is opened inside this folder and opening
    // it creates the file but not the folder.
    std::filesystem::create_directories(home);
    // The child starts with a clean environment, so OSTREL_ and XDG_ entries reach it only from
    // this list. The folders all lie under home, so phones with different homes keep their files
    // apart.
    const std::vector<std::string> environment{
        std::string("OSTREL_REST_API_KEY=") + LocalServices::ApiKey,
        "OSTREL_ROOM_HOST=" + services.roomHost(),
        "OSTREL_ROOM_PORT=" + std::to_string(roomPort),
        "XDG_CONFIG_HOME=" + (home / "config").string(),
        "XDG_DATA_HOME=" + (home / "share").string(),
        "XDG_STATE_HOME=" + (home / "state").string(),
        "SDL_AUDIODRIVER=dummy",
    };
    _process = std::make_unique<ChildProcess>(
        programs.app,
        std::vector<std::string>{"--driver", "--data-dir", (home / "data").string(), "--rest-base-url",
                                 services.restAddress() + "/v1/", "--storage-base-url", services.restAddress()},
        environment, _log);
}

bool DriverPhone::send(const std::string& command)
{
    return _process->writeLine(command);
}

// Skips output that is not a JSON object, such as plain messages. The deadline covers the whole
// search, so skipped lines use up the time too.
nlohmann::json DriverPhone::receive(std::chrono::milliseconds limit)
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    for (;;) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) return {};
        const std::string line = _process->readLine(left);
        if (line.empty()) return {};
        if (line.front() != '{') continue;
        // With exceptions turned off, broken JSON comes back as a discarded value, and the loop
        // goes on to the next line.
        auto answer = nlohmann::json::parse(line, nullptr, false);
        if (!answer.is_discarded()) return answer;
    }
}

// Answers are matched to commands by order alone, so take the answer to one command before sending
// the next.
nlohmann::json DriverPhone::ask(const std::string& command, std::chrono::milliseconds limit)
{
    if (!send(command)) return {};
    return receive(limit);
}

bool DriverPhone::ok(const std::string& command, std::chrono::milliseconds limit)
{
    const auto answer = ask(command, limit);
    // The type is checked first because value() throws on anything but an object, and a missing
    // answer is null.
    return answer.is_object() && answer.value("ok", false);
}

nlohmann::json DriverPhone::tapWhenReachable(const std::string& path, std::chrono::milliseconds limit)
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    for (;;) {
        auto answer = ask("tap " + path);
        // The deadline is checked after the tap, so at least one is tried even with a limit of 0.
        // A missing answer ends the loop at once; a refused tap is repeated, and the last refusal
        // is returned.
        if (answer.is_null() || answer.value("ok", false) || std::chrono::steady_clock::now() > deadline) return answer;
        std::this_thread::sleep_for(100ms);
    }
}

std::string DriverPhone::scene()
{
    const auto state = ask("state");
    return state.is_object() ? state.value("scene", "") : "";
}

// Returns an empty string on success and otherwise the reason, so callers must test for empty.
std::string DriverPhone::reachTop()
{
    // Boot goes on to Register (first start) or Top (later starts).
    for (int tries = 0; tries < 300; ++tries) {
        const std::string now = scene();
        if (now == "Top") return {};
        if (now == "Register") break;
        if (now.empty()) return "the app does not answer";
        ask("frames 10");
    }
    // The order matters, as each step works on the page that the one before it opened. The first
    // command that is not answered with ok stops the run and is named in the result.
    const std::vector<std::string> wizard{
        "frames 10",
        "type Wizard/Name/Field " + _name,
        "tap Wizard/Name/Submit",
        "frames 10",
        "tap Wizard/Gender/Female",
        "frames 5",
        "tap Wizard/Gender/Submit",
        "frames 10",
        "tap Wizard/Avatar/Grid/Row2/Avatar9",
        "frames 5",
        "tap Wizard/Avatar/Submit",
        "frames 10",
        "tap Wizard/Check/Ask/Submit",
        "wait text 登録が完了しました 60000",
        "tap Wizard/Check/Done/GameStart",
        "wait scene Top 60000",
    };
    for (const auto& command : wizard) {
        // The 70 s apply to each command, not to the whole registration.
        const auto answer = ask(command, 70s);
        if (!answer.is_object() || !answer.value("ok", false))
            return "registration: \"" + command + "\" -> " + (answer.is_null() ? "no answer" : answer.dump());
    }
    return {};
}

int DriverPhone::quit()
{
    // The result is not needed: if the app is already gone, finish() still collects its exit code.
    // If it does not end within 30 s it is killed and the result is -1.
    send("quit");
    return _process->finish(30s);
}

void DriverPhone::mark(const std::string& line) const
{
    // The child's stderr is also opened for appending, so both add at the end of the file and
    // neither overwrites the other.
    std::ofstream(_log, std::ios::app) << line << std::endl;
}

// Counts lines that contain the text, not occurrences: two on one line count once. A log that
// cannot be opened gives 0.
std::size_t DriverPhone::logCount(const std::string& text) const
{
    std::ifstream in(_log);
    std::size_t count = 0;
    for (std::string line; std::getline(in, line);)
        if (line.find(text) != std::string::npos) ++count;
    return count;
}

std::string DriverPhone::logTail(std::size_t lines) const
{
    std::ifstream in(_log);
    std::deque<std::string> tail;
    for (std::string line; std::getline(in, line);) {
        tail.push_back(line);
        // Dropping the oldest line as soon as there are too many keeps memory small for long logs.
        // With lines = 2, a log of a, b, c gives b and c.
        if (tail.size() > lines) tail.pop_front();
    }
    std::string out;
    for (const auto& line : tail) out += "  " + line + "\n";
    return out;
}

// The first widget with this path wins. An unknown path gives an empty string, just like a widget
// without text.
std::string DriverPhone::text(const nlohmann::json& state, const std::string& path)
{
    if (!state.is_object()) return {};
    for (const auto& widget : state.value("widgets", nlohmann::json::array()))
        if (widget.value("path", "") == path) return widget.value("text", "");
    return {};
}

}  // namespace online
