// The stored match files: JSON text read into a game record and its moves.
#include "game/record/ExportRecord.hpp"
#include "game/record/RecordConvert.hpp"
#include "platform/json/Json.hpp"

#include <cstddef>
#include <cstdint>
#include <string_view>

using PlayRecord::ExportRecords::ExportRecord;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        const ExportRecord record = ExportRecord::FromJsonText(text);
        // What was read writes back and reads again.
        (void)ExportRecord::FromJsonText(record.ToJsonText());
        (void)record.MakeRawRecord();
    } catch (const platform::json::JsonFormatError&) {
    } catch (const PlayRecord::ExportRecords::RecordFormatError&) {}
    return 0;
}
