#pragma once
// A program run as a child with a line protocol: its stdin and stdout are pipes
// to us, its stderr goes to a file (its log, for reading after a failure). The
// child gets our environment without the OSTREL_* and XDG_* entries, plus the
// ones given. Destroying it kills the child if it still runs.
#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace online {

class ChildProcess {
public:
    ChildProcess(const std::string& executable, const std::vector<std::string>& args,
                 const std::vector<std::string>& environment, const std::filesystem::path& stderrFile);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // False when the child has gone (its stdin is closed).
    bool writeLine(const std::string& line);
    // One line of its stdout without the newline; empty after the time or at its end.
    std::string readLine(std::chrono::milliseconds limit);
    // Closes its stdin and waits up to the time for it to end, then kills it; its exit code (-1 when killed).
    int finish(std::chrono::milliseconds limit);
    pid_t pid() const { return _pid; }

private:
    pid_t _pid = -1;
    int _in = -1;
    int _out = -1;
    bool _reaped = false;
    std::string _buffer;
};

}  // namespace online
