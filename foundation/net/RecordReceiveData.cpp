/*
 * Fills the record replies from JSON, matching each field to the key of the same name.
 */
#include "foundation/net/RecordReceiveData.hpp"

namespace Network::Api {

using platform::json::Json;
using platform::json::readField;

void readJson(const Json& in, GetRecordsReceiveData::Record& out)
{
    readField(in, "my_color", out.my_color);
    readField(in, "other_uuid", out.other_uuid);
    readField(in, "other_name", out.other_name);
    readField(in, "record_text", out.record_text);
    readField(in, "datetime", out.datetime);
}

void readJson(const Json& in, GetRecordsReceiveData& out)
{
    // Reads "status" through the base overload; without the cast the call would pick this same
    // function and never end.
    readJson(in, static_cast<ReceiveStatus&>(out));
    readField(in, "records", out.records);
}

void readJson(const Json& in, CountRecordsReceiveData& out)
{
    readJson(in, static_cast<ReceiveStatus&>(out));
    readField(in, "record_count", out.record_count);
}

}  // namespace Network::Api
