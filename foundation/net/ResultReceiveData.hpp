#pragma once
// The reply of a result upload.
#include <cstdint>
#include <optional>
#include <string>

#include "foundation/net/ReceiveStatus.hpp"

namespace Network::Api {

// The game the server keeps under the upload's game id: the uploaded one, or, when it already
// held a game with that id, the one stored first. A server that does not say leaves both empty.
struct SaveResultReceiveData : ReceiveStatus {
    std::optional<std::int32_t> result;
    std::optional<std::string> record;
};

void readJson(const platform::json::Json& in, SaveResultReceiveData& out);

}  // namespace Network::Api
