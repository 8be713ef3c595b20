#pragma once
// Where a search module's traces go. Console text goes to a stream: standard output
// unless the program chose another default for the sinks it makes (standard error, or
// none: a tool keeps standard output for its answers). Log-file lines go to one file,
// opened for appending at the first line, kept open and flushed after every line.

#include <fstream>
#include <iosfwd>
#include <string>

namespace Control::AIModule {

class LogSink {
public:
    // The console of the sinks made from now on; null drops console text.
    static void setDefaultConsole(std::ostream* console);
    static std::ostream* defaultConsole();

    LogSink() : _console(defaultConsole()) {}
    LogSink(const LogSink&) = delete;
    LogSink& operator=(const LogSink&) = delete;

    void setConsole(std::ostream* console) { _console = console; }
    std::ostream* console() const { return _console; }
    // Console text as it stands (the caller adds any line end).
    void write(const std::string& text) const;
    // Console text to `sink`, or to the default console when there is none.
    static void write(const LogSink* sink, const std::string& text);

    // The log file; a new path closes the old file.
    void setFile(const std::string& path);
    const std::string& file() const { return _path; }
    // One line of the log file. Throws std::logic_error without a file and
    // std::runtime_error when the line cannot be written.
    void line(const std::string& text);

private:
    std::ostream* _console;
    std::string _path;
    std::ofstream _out;
};

}  // namespace Control::AIModule
