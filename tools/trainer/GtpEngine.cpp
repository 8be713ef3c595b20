/*
 * Starts a program with its standard input and output on two pipes and trades text with it, one
 * command at a time. The constructor forks and keeps one end of each pipe, command() writes a line
 * and blocks until a whole answer has arrived, and the destructor asks the program to quit and
 * waits for it. Bytes read past one answer stay in _buffer for the next call.
 */
#include "GtpEngine.hpp"

#include "Position.hpp"

#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <cctype>
#include <csignal>
#include <stdexcept>

namespace tools::trainer {

GtpEngine::GtpEngine(const std::vector<std::string>& argv)
{
    if (argv.empty()) throw std::invalid_argument("GtpEngine: no program");
    int toChild[2], fromChild[2];
    if (pipe(toChild) != 0) throw std::runtime_error("GtpEngine: pipe failed");
    if (pipe(fromChild) != 0) {
        close(toChild[0]);
        close(toChild[1]);
        throw std::runtime_error("GtpEngine: pipe failed");
    }
    // Built before fork(), so that the child only has to make system calls before it becomes the
    // program.
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    _pid = fork();
    if (_pid == 0) {
        dup2(toChild[0], STDIN_FILENO);
        dup2(fromChild[1], STDOUT_FILENO);
        close(toChild[0]);
        close(toChild[1]);
        close(fromChild[0]);
        close(fromChild[1]);
        execvp(args[0], args.data());
        // Reached only when execvp fails, so a wrong program name shows up in the first command(),
        // not as an exception from the constructor.
        _exit(127);
    }
    // If the parent kept the child's ends open, read() would never report the end of the stream
    // once the child has gone.
    close(toChild[0]);
    close(fromChild[1]);
    _in = toChild[1];
    _out = fromChild[0];
    if (_pid < 0) {
        close(_in);
        close(_out);
        throw std::runtime_error("GtpEngine: fork failed");
    }
    // A child that dies must show as an error answer, not end this process.
    std::signal(SIGPIPE, SIG_IGN);
}

GtpEngine::~GtpEngine()
{
    const std::string quit = "quit\n";
    [[maybe_unused]] const auto written = write(_in, quit.data(), quit.size());
    close(_in);
    close(_out);
    int status = 0;
    waitpid(_pid, &status, 0);
}

std::string GtpEngine::command(const std::string& line)
{
    const std::string text = line + "\n";
    for (std::size_t done = 0; done < text.size();) {
        const auto n = write(_in, text.data() + done, text.size() - done);
        // A program that is gone refuses the write or the read, whichever comes first.
        if (n <= 0) throw std::runtime_error("GTP program ended without answering: " + line);
        done += static_cast<std::size_t>(n);
    }
    // An answer ends with an empty line.
    std::size_t end;
    while ((end = _buffer.find("\n\n")) == std::string::npos) {
        char chunk[4096];
        const auto n = read(_out, chunk, sizeof chunk);
        if (n <= 0) throw std::runtime_error("GTP program ended without answering: " + line);
        _buffer.append(chunk, static_cast<std::size_t>(n));
        // Carriage returns go before the next search, as "\r\n\r\n" would not match the empty
        // line.
        _buffer.erase(std::remove(_buffer.begin(), _buffer.end(), '\r'), _buffer.end());
    }
    std::string answer = _buffer.substr(0, end);
    _buffer.erase(0, end + 2);
    if (answer.empty() || (answer[0] != '=' && answer[0] != '?'))
        throw std::runtime_error("GTP program answered \"" + answer + "\" to: " + line);
    const bool ok = answer[0] == '=';
    // "= f5" becomes "f5"; a bare "=" becomes an empty answer.
    answer.erase(0, answer.size() > 1 && answer[1] == ' ' ? 2 : 1);
    if (!ok) throw std::runtime_error("GTP program refused \"" + line + "\": " + answer);
    return answer;
}

std::string gtpSquare(int sq)
{
    return sq < 0 ? "pass" : squareName(sq);
}

// Blanks are dropped and case is ignored: "F5" gives 5 + 8 * 4 = 37.
int parseGtpSquare(const std::string& text)
{
    std::string t;
    for (const char c : text)
        if (!std::isspace(static_cast<unsigned char>(c)))
            t += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (t == "pass") return -1;
    if (t.size() != 2 || t[0] < 'a' || t[0] > 'h' || t[1] < '1' || t[1] > '8') return -2;
    return (t[0] - 'a') + 8 * (t[1] - '1');
}

}  // namespace tools::trainer
