/*
 * Checks the base class that AI modules share, through a bare subclass: the text of a record and
 * the life of an analysis series. StartAnalyze opens a series, SearchResult adds records and sums
 * their times, and EndAnalyze closes it, appending one block to the log file if debug is on. Log
 * writes need a file name set beforehand.
 */
#include "TempBook.hpp"

#include "engine/AbstractAIModule.hpp"
#include "engine/AbstractReversiInput.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

using Control::AIModule::AbstractAIModule;
using Control::AIModule::AnalyzeRecord;

namespace {

// Smallest concrete module: its "v9" shows up in the block header, and trace hands text straight
// to OutputLog.
class Module : public AbstractAIModule {
public:
    std::string file_version() const override { return "v9"; }
    int search(std::uint64_t, std::uint64_t, int) override { return 0; }
    void setLevel(int level) override { _level = level; }
    void trace(const std::string& s) { OutputLog(s); }
};

// Binary mode keeps the line breaks as written; a file that cannot be opened reads as an empty
// string.
std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace

TEST(AbstractAIModule, RecordTextKeepsInsertionOrder)
{
    EXPECT_EQ(AbstractAIModule::buildRecord({{"a", "1"}, {"b", "2"}}), R"({"a":"1","b":"2"})");
    // A container sorted by key would put a before z here.
    EXPECT_EQ(AbstractAIModule::buildRecord({{"z", "x"}, {"a", ""}}), R"({"z":"x","a":""})");
    EXPECT_EQ(AbstractAIModule::buildRecord({}), "{}");
}

TEST(AbstractAIModule, AnalysisSeriesReachTheFirstLogFileOnlyWithDebugOn)
{
    testsupport::TempBook dir;
    const std::string a = dir.path() + "/a.log", b = dir.path() + "/b.log";
    Module m;
    m.setLogFile(a);
    m.setLogFile(b);  // only the first name counts
    EXPECT_EQ(m.filename(), a);

    m.EndAnalyze();  // without StartAnalyze: nothing
    m.SearchResult(AnalyzeRecord{{"time", "5"}});  // not collecting: ignored
    EXPECT_TRUE(m.analyzeResults().empty());

    // First series collected with debug off, written once debug is on.
    m.StartAnalyze();
    m.SearchResult(AnalyzeRecord{{"point", "3"}, {"time", "7"}});
    m.SearchResult(AnalyzeRecord{{"time", "4"}});
    // 7 + 4; the same sum closes the block as its "time".
    EXPECT_EQ(m.totalTakeTime(), 11u);
    m.setDebug(true);
    m.EndAnalyze();
    EXPECT_FALSE(m.isAnalyze());
    EXPECT_EQ(readFile(a),
              "{ \"version\" : \"v9\",\n\"dataset\" : [ {\"point\":\"3\",\"time\":\"7\"},{\"time\":\"4\"}],"
              "\"time\":\"11\"}\n\n");

    // The second series starts its time at 0 and never repeats the first one's records.
    m.StartAnalyze();
    m.SearchResult(AnalyzeRecord{{"time", "2"}});
    m.EndAnalyze();
    // The log is appended to, so the first block is skipped up to and including its closing brace
    // and two line breaks, 3 characters.
    EXPECT_EQ(readFile(a).substr(readFile(a).find("}\n\n") + 3),
              "{ \"version\" : \"v9\",\n\"dataset\" : [ {\"time\":\"2\"}],\"time\":\"2\"}\n\n");
    EXPECT_FALSE(std::filesystem::exists(b));

    // An empty series still writes a block.
    m.StartAnalyze();
    m.EndAnalyze();
    EXPECT_NE(readFile(a).find("\"dataset\" : [ ],\"time\":\"0\"}"), std::string::npos);
}

TEST(AbstractAIModule, BadTimeAndUnwritableLogAreErrors)
{
    Module m;
    // Outside a series SearchResult ignores its record, so no bad time would throw.
    m.StartAnalyze();
    for (const char* bad : {"", "1.5", "x", "12ms"})
        EXPECT_THROW(m.SearchResult(AnalyzeRecord{{"time", bad}}), std::invalid_argument) << bad;
    // 2^32, one above the largest 32-bit unsigned value.
    EXPECT_THROW(m.SearchResult(AnalyzeRecord{{"time", "4294967296"}}), std::out_of_range);

    m.setDebug(true);
    EXPECT_THROW(m.trace("x"), std::logic_error);  // debug on without a file name
    m.setLogFile("/nonexistent-folder/for/sure/log.txt");
    EXPECT_THROW(m.trace("x"), std::runtime_error);
    m.setDebug(false);
    EXPECT_NO_THROW(m.trace("x"));  // nothing is written with debug off
}

TEST(AbstractReversiInput, BoardlessSearchIsNotImplemented)
{
    struct Source : Control::AIModule::AbstractReversiInput {
        std::future<int> search() override { return {}; }
        std::string getName() override { return "s"; }
        void StartAnalyze() override {}
        void EndAnalyze() override {}
        void setDebug(bool) override {}
        void setLogFile(const std::string&) override {}
        void reset() override {}
    } source;
    // Source's own search() hides the two-board overload, so the call has to name the base class.
    EXPECT_THROW(source.AbstractReversiInput::search(1, 2), std::logic_error);
}
