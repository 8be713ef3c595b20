// `ostrel --driver` from its start: the time to the first answer (the driver answers
// only after the first frame is drawn; target: at most 1 s) and the resident memory
// after two seconds of frames with a dialog open (target: at most 150 MB). Prints the
// figures; exits 1 when a target is missed.
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>

namespace {

struct Child {
    pid_t pid = -1;
    int in = -1;
    int out = -1;
    std::string buffer;

    bool send(const std::string& line)
    {
        const std::string text = line + "\n";
        return write(in, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    }
    std::string readLine()
    {
        for (;;) {
            if (auto nl = buffer.find('\n'); nl != std::string::npos) {
                std::string line = buffer.substr(0, nl);
                buffer.erase(0, nl + 1);
                return line;
            }
            pollfd fd{out, POLLIN, 0};
            if (poll(&fd, 1, 20000) <= 0) return {};
            char chunk[65536];
            const ssize_t n = read(out, chunk, sizeof chunk);
            if (n <= 0) return {};
            buffer.append(chunk, static_cast<std::size_t>(n));
        }
    }
};

Child start(const std::string& home)
{
    int toChild[2], fromChild[2];
    if (pipe(toChild) != 0 || pipe(fromChild) != 0) std::exit(2);
    Child child;
    child.pid = fork();
    if (child.pid == 0) {
        dup2(toChild[0], 0);
        dup2(fromChild[1], 1);
        close(toChild[1]);
        close(fromChild[0]);
        for (const char* dir : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_STATE_HOME"})
            setenv(dir, (home + "/" + dir).c_str(), 1);
        execl(OSTREL_APP_EXECUTABLE, OSTREL_APP_EXECUTABLE, "--driver", "--scene", "Gallery", nullptr);
        _exit(127);
    }
    close(toChild[0]);
    close(fromChild[1]);
    child.in = toChild[1];
    child.out = fromChild[0];
    return child;
}

long kilobytes(pid_t pid, const std::string& field)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(field + ":", 0) == 0) return std::strtol(line.c_str() + field.size() + 1, nullptr, 10);
    return -1;
}

}  // namespace

int main()
{
    char pattern[] = "/tmp/ostrel-bench-XXXXXX";
    if (mkdtemp(pattern) == nullptr) return 2;
    const std::string home = pattern;

    const auto begin = std::chrono::steady_clock::now();
    Child child = start(home);
    child.send("state");
    const std::string first = child.readLine();
    const double startMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
    if (first.find("\"ok\":true") == std::string::npos) {
        std::cerr << "bench_app_start: no answer from " << OSTREL_APP_EXECUTABLE << "\n";
        return 2;
    }
    child.send("tap ShowNativeDialog");
    child.readLine();
    child.send("frames 120");
    child.readLine();
    child.send("screenshot " + home + "/frame.png");
    child.readLine();
    const long rss = kilobytes(child.pid, "VmRSS");
    const long peak = kilobytes(child.pid, "VmHWM");
    child.send("quit");
    child.readLine();
    close(child.in);
    waitpid(child.pid, nullptr, 0);
    std::system(("rm -rf '" + home + "'").c_str());

    const bool startOk = startMs <= 1000.0;
    const bool memoryOk = peak >= 0 && peak <= 150 * 1024;
    std::printf("start to first drawn frame: %.0f ms (target <= 1000) %s\n", startMs, startOk ? "ok" : "MISSED");
    std::printf("resident memory: %.1f MB now, %.1f MB peak (target <= 150) %s\n", rss / 1024.0, peak / 1024.0,
                memoryOk ? "ok" : "MISSED");
    return startOk && memoryOk ? 0 : 1;
}
