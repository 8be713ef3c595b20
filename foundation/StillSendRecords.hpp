#pragma once
// The buffer of results whose upload failed, kept as JSON under the preference
// "StillSendRecords": {"logData":[{"uuid":...,"fileName":...},...]}.
#include <string>
#include <vector>

#include "platform/json/Json.hpp"

class StillSendRecords {
public:
    class StillRecord {
    public:
        StillRecord() = default;
        StillRecord(std::string uuidValue, std::string fileNameValue)
            : uuid(std::move(uuidValue)), fileName(std::move(fileNameValue))
        {}

        std::string uuid;  // the opponent's uuid of the unsent game
        std::string fileName;  // the bare name of the game's record file
    };

    StillSendRecords() = default;
    explicit StillSendRecords(std::vector<StillRecord> records) : logData(std::move(records)) {}

    std::vector<StillRecord> logData;  // in the order the entries were added
};

void readJson(const platform::json::Json& in, StillSendRecords::StillRecord& out);
void writeJson(platform::json::OrderedJson& out, const StillSendRecords::StillRecord& record);
void readJson(const platform::json::Json& in, StillSendRecords& out);
void writeJson(platform::json::OrderedJson& out, const StillSendRecords& records);
