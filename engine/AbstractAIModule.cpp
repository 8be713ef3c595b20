#include "AbstractAIModule.hpp"

#include <limits>
#include <stdexcept>

namespace Control::AIModule {

namespace {

// Unsigned 32-bit decimal; anything else is a format error, as the log's readers expect.
std::uint32_t parseUInt32(const std::string& s)
{
    if (s.empty()) throw std::invalid_argument("time is not an unsigned number: \"" + s + "\"");
    std::uint64_t v = 0;
    for (char c : s) {
        if (c < '0' || c > '9') throw std::invalid_argument("time is not an unsigned number: \"" + s + "\"");
        v = v * 10 + static_cast<std::uint64_t>(c - '0');
        if (v > std::numeric_limits<std::uint32_t>::max()) throw std::out_of_range("time out of range: " + s);
    }
    return static_cast<std::uint32_t>(v);
}

}  // namespace

void AbstractAIModule::setLogFile(const std::string& filename)
{
    if (_setStream) return;
    _setStream = true;
    _filename = filename;
    _log.setFile(filename);
}

void AbstractAIModule::ConsoleLog(const std::string& str, bool ending) const
{
    if (!_isDebug) return;
    _log.write(ending ? str + "\n" : str);
}

void AbstractAIModule::OutputLog(const std::string& str) const
{
    if (!_isDebug) return;
    if (!_setStream) throw std::logic_error("OutputLog: no log file set");
    _log.line(str);
}

void AbstractAIModule::StartAnalyze()
{
    _isAnalyze = true;
    _totalTakeTime = 0;
}

std::string AbstractAIModule::buildRecord(const AnalyzeRecord& dict)
{
    std::string s = "{";
    for (const auto& [key, value] : dict) s += "\"" + key + "\":\"" + value + "\",";
    while (!s.empty() && s.back() == ',') s.pop_back();
    return s + "}";
}

void AbstractAIModule::SearchResult(const AnalyzeRecord& dict)
{
    if (!_isAnalyze) return;
    const std::string record = buildRecord(dict);
    for (const auto& [key, value] : dict) {
        if (key == "time") {
            _totalTakeTime += parseUInt32(value);
            break;
        }
    }
    SearchResult(record);
}

void AbstractAIModule::SearchResult(const std::string& s)
{
    if (!_isAnalyze) return;
    _analyzeResults.push_back(s);
}

void AbstractAIModule::EndAnalyze()
{
    if (!_isAnalyze) return;
    _isAnalyze = false;
    std::string block = "{ \"version\" : \"" + file_version() + "\",\n" + "\"dataset\" : [ ";
    for (std::size_t i = 0; i < _analyzeResults.size(); ++i) {
        if (i) block += ",";
        block += _analyzeResults[i];
    }
    block += "],\"time\":\"" + std::to_string(_totalTakeTime) + "\"}\n";
    _analyzeResults.clear();
    OutputLog(block);
}

}  // namespace Control::AIModule
