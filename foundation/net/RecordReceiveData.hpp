#pragma once
// Replies of the game-record requests.
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/net/ReceiveStatus.hpp"

namespace Network::Api {

struct GetRecordsReceiveData : ReceiveStatus {
    struct Record {
        std::int32_t my_color = 0;  // the account's colour in that game, a GridState value
        std::string other_uuid;
        std::string other_name;
        std::string record_text;  // the move string
        std::string datetime;  // shown unchanged
    };
    std::vector<Record> records;
};

struct CountRecordsReceiveData : ReceiveStatus {
    std::int32_t record_count = 0;
};

void readJson(const platform::json::Json& in, GetRecordsReceiveData::Record& out);
void readJson(const platform::json::Json& in, GetRecordsReceiveData& out);
void readJson(const platform::json::Json& in, CountRecordsReceiveData& out);

}  // namespace Network::Api
