#pragma once
// The phone's holder of the practice progress. The title screen makes a new
// one on every visit; readers that come first (a test, a scene opened
// directly) get one made on first read.

#include "game/savedata/SoloGameRecord.hpp"

#include <memory>

class LoadDataContainer {
public:
    static constexpr const char* SoloRecordFileName = "/SoloRecord.json";

    // Reads "/SoloRecord.json" of the current phone and becomes its Instance.
    static std::shared_ptr<LoadDataContainer> Create();
    // The current phone's container, made by Create on first read.
    static std::shared_ptr<LoadDataContainer> Instance();

    SaveData::SoloGameRecord& SoloRecord() { return _soloRecord; }

    explicit LoadDataContainer(SaveData::SoloGameRecord record) : _soloRecord(std::move(record)) {}

private:
    SaveData::SoloGameRecord _soloRecord;
};
