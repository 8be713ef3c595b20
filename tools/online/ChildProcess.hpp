#pragma once
// A program run as a child with a line protocol: its stdin and stdout are pipes
// to us, its stderr goes to a file (its log, for reading after a failure) or, with
// no file, to ours. The child gets our environment with the given entries in place
// of ours of the same names; a clean environment also leaves out our OSTREL_* and
// XDG_* entries. Destroying it kills the child if it still runs.
#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace online {

class ChildProcess {
public:
    enum class Environment { Clean, Inherited };

    ChildProcess(const std::string& executable, const std::vector<std::string>& args,
                 const std::vector<std::string>& environment, const std::filesystem::path& stderrFile,
                 Environment inherit = Environment::Clean);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // False when the child has gone (its stdin is closed).
    bool writeLine(const std::string& line);
    // One line of its stdout without the newline; empty after the time or at its end.
    std::string readLine(std::chrono::milliseconds limit);
    // Whatever is left on its stdout, read to its end.
    std::string readAll();
    // Closes its stdin and waits up to the time for it to end, then kills it; its exit code (-1 when killed).
    int finish(std::chrono::milliseconds limit);
    // Sends the signal, its stdin left open, and waits as finish() does.
    int sendSignal(int number, std::chrono::milliseconds limit);
    pid_t pid() const { return _pid; }

    // The program's full path from $PATH (the executable above is not looked up); empty when none.
    static std::string onPath(const std::string& program);

private:
    int waitFor(std::chrono::milliseconds limit);

    pid_t _pid = -1;
    int _in = -1;
    int _out = -1;
    bool _reaped = false;
    std::string _buffer;
};

}  // namespace online
