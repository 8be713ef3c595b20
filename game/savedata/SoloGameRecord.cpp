/*
 * Holds the opened practice level and the stars won per level, and keeps them in one JSON file.
 * The constructor only makes sure that a file exists; LoadRecord must follow before the values of
 * an existing file are seen. A file that cannot be used is set aside and a fresh record written in
 * its place. AddStarLevel changes memory only, so SaveJson has to be called to keep the change.
 */
#include "game/savedata/SoloGameRecord.hpp"

#include "game/savedata/SetAside.hpp"
#include "platform/runtime/AppContext.hpp"
#include "platform/storage/PhoneStorage.hpp"

#include <algorithm>

namespace SaveData {

using platform::json::readField;
using platform::json::writeField;

void readJson(const platform::json::Json& in, StarLevel& out)
{
    readField(in, "LevelNo", out.LevelNo);
    readField(in, "StarCount", out.StarCount);
}

void writeJson(platform::json::OrderedJson& out, const StarLevel& level)
{
    writeField(out, "LevelNo", level.LevelNo);
    writeField(out, "StarCount", level.StarCount);
}

SoloGameRecord::SoloGameRecord(std::string filePath) : _filePath(std::move(filePath))
{
    if (!platform::PhoneStorage::current().dataFolder().exists(_filePath)) {
        Reset();
        SaveJson();
    }
}

void SoloGameRecord::Reset()
{
    _openedLevel = FirstLevel;
    _starLevels.clear();
}

void SoloGameRecord::SetAsideDamagedFile(const std::string& reason)
{
    // The rename has to come before SaveJson, which writes to the same path and would otherwise
    // overwrite the damaged content.
    SetAside(_filePath, reason);
    Reset();
    SaveJson();
}

void SoloGameRecord::LoadRecord()
{
    auto& folder = platform::PhoneStorage::current().dataFolder();
    const std::optional<std::string> text = folder.readText(_filePath);
    if (!text) {
        // Gone since the constructor (or unreadable): start again.
        if (folder.exists(_filePath)) {
            SetAsideDamagedFile("cannot be read");
        } else {
            Reset();
            SaveJson();
        }
        return;
    }
    const std::optional<platform::json::Json> json = platform::json::tryParse(*text);
    std::int32_t opened = 0;
    // The opened level is the one field a file must have; without it the whole file is set aside,
    // even if its star list is intact.
    if (!json || !json->is_object() || !readField(*json, "_openedLevel", opened)) {
        SetAsideDamagedFile("is not a progress record");
        return;
    }
    std::vector<StarLevel> stars;
    // The result is not checked, so a file is never set aside because of its star list.
    readField(*json, "_starLevels", stars);
    // Values outside the game's ranges are clamped rather than trusted: the
    // level select indexes the level table with them.
    _openedLevel = std::clamp(opened, FirstLevel, LastLevel);
    _starLevels.clear();
    for (const StarLevel& entry : stars) {
        // Entries for unknown levels or with no stars are dropped one by one, and the rest of the
        // list still loads.
        if (entry.LevelNo < FirstLevel || entry.LevelNo > LastLevel || entry.StarCount < 1) continue;
        const std::int32_t count = std::min(entry.StarCount, MaxStarCount);
        // Repeated entries for a level are merged to the highest count: with a maximum of at least
        // 2, entries of 1, 2 and 1 stars add the level with 1, raise it to 2 and ignore the last.
        // A level not yet in the list reads as -1, below any count that gets this far, so it is
        // added.
        if (GetStarLevel(entry.LevelNo) < count) AddStarLevel(entry.LevelNo, count);
    }
}

bool SoloGameRecord::SaveJson() const
{
    platform::json::OrderedJson out = platform::json::OrderedJson::object();
    writeField(out, "_openedLevel", _openedLevel);
    writeField(out, "_starLevels", _starLevels);
    // After a failed write the values stay in memory, so the save can be tried again.
    if (platform::PhoneStorage::current().dataFolder().writeBytes(_filePath, platform::json::writePretty(out)))
        return true;
    platform::AppContext::current().log().error("SoloGameRecord: cannot write " + _filePath);
    return false;
}

std::int32_t SoloGameRecord::GetStarLevel(std::int32_t levelNo) const
{
    const auto it = std::find_if(_starLevels.begin(), _starLevels.end(),
                                 [levelNo](const StarLevel& entry) { return entry.LevelNo == levelNo; });
    return it == _starLevels.end() ? -1 : it->StarCount;
}

// Overwrites the count even with a lower one and does not check the range. A caller that wants to
// keep the best result has to compare with GetStarLevel first, as LoadRecord does.
void SoloGameRecord::AddStarLevel(std::int32_t levelNo, std::int32_t starCount)
{
    const auto it = std::find_if(_starLevels.begin(), _starLevels.end(),
                                 [levelNo](const StarLevel& entry) { return entry.LevelNo == levelNo; });
    if (it != _starLevels.end()) {
        it->StarCount = starCount;
    } else {
        _starLevels.push_back({levelNo, starCount});
    }
}

}  // namespace SaveData
