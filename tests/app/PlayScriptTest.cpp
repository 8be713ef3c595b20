// scripts/play.sh in a virtual X server of the test's own: however the game ends (its
// window destroyed by another client, the X server gone, the script stopped, the game
// killed), the game leaves through its quit path where it can, and both local servers
// stop with it.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "TempFolder.hpp"
#include "tools/online/ChildProcess.hpp"

// Last: the X headers define macros (None, Bool) that clash with other names.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Waits for the condition, checked every 50 ms, up to the time.
bool waitUntil(const std::function<bool()>& condition, std::chrono::seconds limit = 60s)
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(50ms);
    }
    return true;
}

bool accepts(int port)
{
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const bool connected = connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    close(fd);
    return connected;
}

// The ports of the REST server and the room service from the file the script writes for a second player.
std::vector<int> serverPorts(const fs::path& serversFile)
{
    std::ifstream in(serversFile);
    std::string line;
    std::vector<int> ports;
    while (std::getline(in, line)) {
        if (line.rfind("OSTREL_STORAGE_BASE_URL=", 0) == 0)
            ports.push_back(std::atoi(line.substr(line.rfind(':') + 1).c_str()));
        if (line.rfind("OSTREL_ROOM_PORT=", 0) == 0)
            ports.push_back(std::atoi(line.substr(line.find('=') + 1).c_str()));
    }
    return ports;
}

// The game's process: the script's child running the app's executable.
pid_t gameOf(pid_t script)
{
    std::ifstream children("/proc/" + std::to_string(script) + "/task/" + std::to_string(script) + "/children");
    pid_t child = 0;
    while (children >> child) {
        std::error_code error;
        const fs::path exe = fs::read_symlink("/proc/" + std::to_string(child) + "/exe", error);
        if (!error && exe == fs::path(OSTREL_APP_EXECUTABLE)) return child;
    }
    return 0;
}

::Window findWindow(Display* display, ::Window under, const char* title)
{
    ::Window root = 0, parent = 0, *children = nullptr;
    unsigned int count = 0;
    if (XQueryTree(display, under, &root, &parent, &children, &count) == 0) return 0;
    ::Window found = 0;
    for (unsigned int i = 0; i < count && found == 0; ++i) {
        char* name = nullptr;
        if (XFetchName(display, children[i], &name) != 0 && name != nullptr) {
            if (std::string(name) == title) found = children[i];
            XFree(name);
        }
        if (found == 0) found = findWindow(display, children[i], title);
    }
    if (children != nullptr) XFree(children);
    return found;
}

// The game has drawn a frame: the middle of its window is no longer the X server's black.
bool painted(Display* display, ::Window window)
{
    XWindowAttributes attributes;
    if (XGetWindowAttributes(display, window, &attributes) == 0 || attributes.map_state != IsViewable) return false;
    XImage* image = XGetImage(display, window, attributes.width / 2, attributes.height / 2, 1, 1, AllPlanes, ZPixmap);
    if (image == nullptr) return false;
    const unsigned long pixel = XGetPixel(image, 0, 0);
    XDestroyImage(image);
    return pixel != 0;
}

// The game's window may go between two of our requests about it: not our error.
int ignoreErrors(Display*, XErrorEvent*)
{
    return 0;
}

std::string readText(const fs::path& file)
{
    std::ifstream in(file);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

enum class Ending { WindowDestroyed, DisplayGone, ScriptStopped, GameKilled };

struct Case {
    const char* name;
    Ending ending;
    int scriptStatus;
    bool windowGoneLogged;
};

TEST(PlayScriptTest, BothServersStopHoweverTheGameEnds)
{
    const std::string xvfb = online::ChildProcess::onPath("Xvfb");
    if (xvfb.empty()) GTEST_SKIP() << "Xvfb is not installed (scripts/setup.sh installs xvfb)";
    const fs::path build = fs::path(OSTREL_APP_EXECUTABLE).parent_path().parent_path();
    const XErrorHandler previous = XSetErrorHandler(ignoreErrors);
    for (const Case& c :
         {Case{"window destroyed", Ending::WindowDestroyed, 0, true},
          Case{"X server gone", Ending::DisplayGone, 0, true}, Case{"script stopped", Ending::ScriptStopped, 0, false},
          Case{"game killed", Ending::GameKilled, 128 + SIGKILL, false}}) {
        SCOPED_TRACE(c.name);
        testsupport::TempFolder home("play");
        online::ChildProcess server(xvfb, {"-displayfd", "1", "-screen", "0", "1280x1024x24", "-nolisten", "tcp"}, {},
                                    home.path() / "xvfb.log", online::ChildProcess::Environment::Inherited);
        const std::string number = server.readLine(60s);
        ASSERT_FALSE(number.empty()) << readText(home.path() / "xvfb.log");
        const std::string displayName = ":" + number;
        Display* display = XOpenDisplay(displayName.c_str());
        ASSERT_NE(display, nullptr);

        std::vector<std::string> environment{"DISPLAY=" + displayName, "OSTREL_PLAY_BUILD_DIR=" + build.string(),
                                             "XDG_RUNTIME_DIR=" + home.path().string(), "SDL_AUDIODRIVER=dummy",
                                             // The window loads X client libraries that keep a few
                                             // allocations to exit which leak checking cannot trace.
                                             "ASAN_OPTIONS=detect_leaks=0"};
        for (const char* dir : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_STATE_HOME"})
            environment.push_back(std::string(dir) + "=" + (home.path() / dir).string());
        online::ChildProcess script("/bin/bash", {OSTREL_PLAY_SCRIPT, "--scene", "Gallery"}, environment,
                                    home.path() / "play.log", online::ChildProcess::Environment::Clean);
        const fs::path serversFile = home.path() / ("ostrel-play-" + std::to_string(getuid()) + ".env");
        ::Window window = 0;
        ASSERT_TRUE(waitUntil([&] {
            // Looked up afresh each time: SDL may replace its first window when the renderer starts.
            window = findWindow(display, DefaultRootWindow(display), "Ostrel");
            return window != 0 && painted(display, window);
        })) << readText(home.path() / "play.log");
        const std::vector<int> ports = serverPorts(serversFile);
        ASSERT_EQ(ports.size(), 2u);
        for (int port : ports) EXPECT_TRUE(accepts(port)) << port;

        switch (c.ending) {
        case Ending::WindowDestroyed:
            XDestroyWindow(display, window);
            XSync(display, False);
            break;
        case Ending::DisplayGone:
            XCloseDisplay(display);
            display = nullptr;
            kill(server.pid(), SIGTERM);
            break;
        case Ending::ScriptStopped: kill(script.pid(), SIGTERM); break;
        case Ending::GameKilled: {
            const pid_t game = gameOf(script.pid());
            ASSERT_GT(game, 0);
            kill(game, SIGKILL);
            break;
        }
        }
        EXPECT_EQ(script.finish(60s), c.scriptStatus) << readText(home.path() / "play.log");
        for (int port : ports) EXPECT_FALSE(accepts(port)) << "a server still listens on " << port;
        EXPECT_FALSE(fs::exists(serversFile));
        EXPECT_EQ(readText(home.path() / "play.log").find("the window is gone") != std::string::npos,
                  c.windowGoneLogged)
            << readText(home.path() / "play.log");
        if (display != nullptr) XCloseDisplay(display);
    }
    XSetErrorHandler(previous);
}

}  // namespace
