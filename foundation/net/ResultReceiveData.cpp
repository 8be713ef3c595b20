/*
 * Fills a result-upload reply from JSON, the common status part first and then the game's two
 * fields.
 */
#include "foundation/net/ResultReceiveData.hpp"

namespace Network::Api {

void readJson(const platform::json::Json& in, SaveResultReceiveData& out)
{
    // The cast selects the ReceiveStatus overload; without it this call would pick this same
    // function and recurse without end.
    readJson(in, static_cast<ReceiveStatus&>(out));
    platform::json::readField(in, "result", out.result);
    platform::json::readField(in, "record", out.record);
}

}  // namespace Network::Api
