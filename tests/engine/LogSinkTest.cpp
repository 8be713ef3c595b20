// The module's log sink: console text to the stream the program chose, log-file lines
// to one open file, each line on disk as soon as it is written.

#include "TempBook.hpp"

#include "engine/AIModule107.hpp"
#include "engine/LogSink.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

using Control::AIModule::AIModule107;
using Control::AIModule::LogSink;

namespace {

// Opens the file afresh on each call, so it sees what has reached the disk while a sink still
// holds the file. Binary mode keeps line ends as written; a file that cannot be opened reads as an
// empty string.
std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Sets the default console for the sinks made in a scope.
class DefaultConsole {
public:
    // The old default is saved in the initialiser, before the body replaces it.
    explicit DefaultConsole(std::ostream* console) : _saved(LogSink::defaultConsole())
    {
        LogSink::setDefaultConsole(console);
    }
    ~DefaultConsole() { LogSink::setDefaultConsole(_saved); }
    // A copy would restore the saved default a second time, at the end of its own life.
    DefaultConsole(const DefaultConsole&) = delete;
    DefaultConsole& operator=(const DefaultConsole&) = delete;

private:
    std::ostream* _saved;
};

}  // namespace

TEST(LogSink, ConsoleTextGoesToTheChosenStreamOrNowhere)
{
    std::ostringstream first, later;
    // Declared after the streams, so the default is put back before they are destroyed.
    DefaultConsole console(&first);
    LogSink sink;
    // Text is passed on as given, with no line end added: "a" and "b\n" arrive as "ab\n".
    sink.write("a");
    sink.write("b\n");
    LogSink::write(nullptr, "default\n");
    sink.setConsole(&later);
    sink.write("c\n");
    sink.setConsole(nullptr);
    sink.write("dropped\n");
    EXPECT_EQ(first.str(), "ab\ndefault\n");
    EXPECT_EQ(later.str(), "c\n");

    LogSink::setDefaultConsole(nullptr);
    LogSink quiet;
    quiet.write("dropped\n");
    LogSink::write(nullptr, "dropped\n");
    EXPECT_EQ(first.str(), "ab\ndefault\n");
}

TEST(LogSink, LinesReachTheFileOneByOneAndAnUnwritableFileIsAnError)
{
    testsupport::TempBook dir;
    const std::string path = dir.path() + "/module.log";
    {
        // The temporary stream closes at the end of the statement, so its text is on disk before
        // the sink opens the file.
        std::ofstream(path) << "kept\n";  // the file is appended to
    }
    LogSink sink;
    // A line before any setFile is a logic_error; a path that cannot be opened is a runtime_error,
    // and only once a line is written, not in setFile.
    EXPECT_THROW(sink.line("x"), std::logic_error);
    sink.setFile(path);
    sink.line("one");
    EXPECT_EQ(readFile(path), "kept\none\n");
    sink.line("two");
    EXPECT_EQ(readFile(path), "kept\none\ntwo\n");

    sink.setFile(dir.path() + "/missing/folder/module.log");
    EXPECT_THROW(sink.line("x"), std::runtime_error);
    // create_directory makes one level at a time, so the parent comes first.
    std::filesystem::create_directory(dir.path() + "/missing");
    std::filesystem::create_directory(dir.path() + "/missing/folder");
    sink.line("three");  // the next line tries the file again
    EXPECT_EQ(readFile(dir.path() + "/missing/folder/module.log"), "three\n");
}

TEST(LogSink, AModuleAndItsBookWriteTheirTraceToTheModuleSink)
{
    testsupport::TempBook book;
    std::ostringstream made, chosen;
    DefaultConsole console(&made);
    AIModule107 m(book.path(), 3);
    EXPECT_EQ(made.str(), "0\nCompile end\nEnd Intit\n");  // the book read at construction

    // From here on the trace must go to the new stream alone; the last check shows that the
    // construction stream got nothing more.
    m.log().setConsole(&chosen);
    m.setDebug(true);
    m.setDepth(2);
    m.search(0x810000000ULL, 0x1008000000ULL, 0);
    const std::string trace = chosen.str();
    // rfind with position 0 can match only at the very start, so this tests a prefix.
    EXPECT_EQ(trace.rfind("File Version ", 0), 0u) << trace;
    EXPECT_NE(trace.find("Look for pattern\nTry to find pattern\ncannot find pattern\n"), std::string::npos) << trace;
    EXPECT_NE(trace.find("===   Start Deepening Search   ===\n"), std::string::npos) << trace;
    EXPECT_EQ(made.str(), "0\nCompile end\nEnd Intit\n");
}
