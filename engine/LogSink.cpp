/*
 * Sends console text to a stream the sink does not own, and log lines to a file it opens on
 * demand. The default console is read when a sink is constructed, so changing it later leaves
 * existing sinks alone.
 */
#include "LogSink.hpp"

#include <atomic>
#include <iostream>
#include <stdexcept>

namespace Control::AIModule {

namespace {

std::atomic<std::ostream*>& defaultConsoleSlot()
{
    // A function-local static is ready at first use, even from another file's static initializer.
    static std::atomic<std::ostream*> console{&std::cout};
    return console;
}

}  // namespace

void LogSink::setDefaultConsole(std::ostream* console)
{
    defaultConsoleSlot().store(console);
}

std::ostream* LogSink::defaultConsole()
{
    return defaultConsoleSlot().load();
}

void LogSink::write(const std::string& text) const
{
    if (_console) *_console << text;
}

void LogSink::write(const LogSink* sink, const std::string& text)
{
    if (sink) sink->write(text);
    else if (std::ostream* console = defaultConsole()) *console << text;
}

void LogSink::setFile(const std::string& path)
{
    if (_out.is_open()) _out.close();
    _out.clear();
    _path = path;
}

void LogSink::line(const std::string& text)
{
    if (_path.empty()) throw std::logic_error("log line without a log file");
    if (!_out.is_open()) {
        _out.clear();
        _out.open(_path, std::ios::app | std::ios::binary);
    }
    _out << text << '\n';
    // Flushing before the test makes a failed write show up on this line, not on a later one.
    _out.flush();
    if (!_out) {
        // Closed so that the next line tries the file afresh.
        _out.close();
        _out.clear();
        throw std::runtime_error("cannot write log file " + _path);
    }
}

}  // namespace Control::AIModule
