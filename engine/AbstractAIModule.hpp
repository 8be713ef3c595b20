#pragma once
// Base of every search module: version text, search, level; plus the shared
// console trace, log file and the per-iteration analysis log.

#include "engine/LogSink.hpp"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace Control::AIModule {

// A string-to-string map that keeps insertion order.
using AnalyzeRecord = std::vector<std::pair<std::string, std::string>>;

class AbstractAIModule {
public:
    AbstractAIModule() = default;
    virtual ~AbstractAIModule() = default;
    AbstractAIModule(const AbstractAIModule&) = delete;
    AbstractAIModule& operator=(const AbstractAIModule&) = delete;

    virtual std::string file_version() const = 0;
    virtual int search(std::uint64_t me, std::uint64_t en, int limit) = 0;
    virtual void setLevel(int level) = 0;

    void setDebug(bool onoff) { _isDebug = onoff; }
    void setLogFile(const std::string& filename);
    void StartAnalyze();
    void SearchResult(const AnalyzeRecord& dict);
    void SearchResult(const std::string& s);
    void EndAnalyze();
    void reset() {}

    // The record text of one dictionary: {"k":"v",...}.
    static std::string buildRecord(const AnalyzeRecord& dict);

    bool isDebug() const { return _isDebug; }
    bool isAnalyze() const { return _isAnalyze; }
    std::uint32_t totalTakeTime() const { return _totalTakeTime; }
    const std::vector<std::string>& analyzeResults() const { return _analyzeResults; }
    const std::string& filename() const { return _filename; }
    // Where the console trace and the log file lines go.
    LogSink& log() { return _log; }

protected:
    void ConsoleLog(const std::string& str, bool ending) const;
    void OutputLog(const std::string& str) const;

    int _level = 0;
    bool _isDebug = false;
    bool _setStream = false;
    bool _isAnalyze = false;
    std::uint32_t _totalTakeTime = 0;
    std::vector<std::string> _analyzeResults;
    std::string _filename;

private:
    mutable LogSink _log;
};

}  // namespace Control::AIModule
