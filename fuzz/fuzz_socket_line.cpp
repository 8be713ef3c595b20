// The workbench's socket move source: an outside engine's reply lines. The
// input is the reply to "REQUEST" ("PUT sq"), a newline, then the reply to
// "STATUS" (key=value fields), read as the move source reads them.
#include "engine/AbstractAIModule.hpp"
#include "workbench/IntegerText.hpp"
#include "workbench/StatusFields.hpp"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

using namespace Control::AIModule;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string input(reinterpret_cast<const char*>(data), size);
    const std::size_t cut = input.find('\n');
    const std::string put = input.substr(0, cut);
    const std::string status = cut == std::string::npos ? std::string() : input.substr(cut + 1);

    if (put.size() >= 4 && put.compare(0, 3, "PUT") == 0) (void)parseInt32(put.substr(4));
    if (status.size() < 7) return 0;
    const AnalyzeRecord fields = parseStatus(status.substr(7));
    const std::string* jyoseki = statusField(fields, "jyoseki");
    const std::string* time = statusField(fields, "time");
    if (jyoseki && *jyoseki == "0" && time && parseInt32(*time)) (void)AbstractAIModule::buildRecord(fields);
    return 0;
}
