/*
 * Converts the buffer and its entries to and from JSON, with the list relying on the per-entry
 * pair for its elements. Reader and writer must keep the same keys, or buffers already stored lose
 * their entries.
 */
#include "foundation/StillSendRecords.hpp"

using platform::json::readField;
using platform::json::writeField;

void readJson(const platform::json::Json& in, StillSendRecords::StillRecord& out)
{
    readField(in, "uuid", out.uuid);
    readField(in, "fileName", out.fileName);
}

void writeJson(platform::json::OrderedJson& out, const StillSendRecords::StillRecord& record)
{
    writeField(out, "uuid", record.uuid);
    writeField(out, "fileName", record.fileName);
}

void readJson(const platform::json::Json& in, StillSendRecords& out)
{
    readField(in, "logData", out.logData);
}

void writeJson(platform::json::OrderedJson& out, const StillSendRecords& records)
{
    writeField(out, "logData", records.logData);
}
