#pragma once
// An outside program that speaks the Go Text Protocol on its standard input
// and output, run as a child process: one command, one answer.

#include <sys/types.h>
#include <string>
#include <vector>

namespace tools::trainer {

class GtpEngine {
public:
    // argv[0] is looked up on the PATH.
    explicit GtpEngine(const std::vector<std::string>& argv);
    ~GtpEngine();
    GtpEngine(const GtpEngine&) = delete;
    GtpEngine& operator=(const GtpEngine&) = delete;

    // The answer's text after "= "; an error answer ("? ...") or a closed pipe throws.
    std::string command(const std::string& line);

private:
    pid_t _pid = -1;
    int _in = -1;  // the child's standard input
    int _out = -1;  // the child's standard output
    std::string _buffer;
};

// A square's name in GTP ("f5"), and back: -1 for a pass, -2 for anything else.
std::string gtpSquare(int sq);
int parseGtpSquare(const std::string& text);

}  // namespace tools::trainer
