#pragma once
// The practice progress: the highest level that may be played and the stars
// earned per level, kept in one file of the data folder (indented JSON). The
// file is always replaced whole and atomically; a file that cannot be read is
// set aside as "<name>.bad" and the progress starts again from level 1, so a
// damaged file never stops the game.

#include "platform/json/Json.hpp"

#include <cstdint>
#include <string>
#include <vector>

namespace SaveData {

struct StarLevel {
    std::int32_t LevelNo = 0;  // 1-based level
    std::int32_t StarCount = 0;  // 1..3
};

class SoloGameRecord {
public:
    static constexpr std::int32_t MaxStarCount = 3;
    static constexpr std::int32_t FirstLevel = 1;
    static constexpr std::int32_t LastLevel = 100;

    // filePath names the file inside the current phone's data folder
    // ("/SoloRecord.json"); a missing file is written at once with level 1 and
    // no stars.
    explicit SoloGameRecord(std::string filePath);

    // Takes the file's content; a damaged file is set aside and rebuilt.
    void LoadRecord();
    // Writes the whole record; false (and a log line) when the write failed.
    bool SaveJson() const;

    std::int32_t OpenedLevel() const { return _openedLevel; }
    void OpenedLevel(std::int32_t value) { _openedLevel = value; }
    const std::vector<StarLevel>& StarLevels() const { return _starLevels; }

    // The stars of a level, -1 when it has none.
    std::int32_t GetStarLevel(std::int32_t levelNo) const;
    // Replaces the level's stars or adds an entry; does not save.
    void AddStarLevel(std::int32_t levelNo, std::int32_t starCount);

    const std::string& FilePath() const { return _filePath; }

private:
    void Reset();
    void SetAsideDamagedFile(const std::string& reason);

    std::int32_t _openedLevel = FirstLevel;
    std::vector<StarLevel> _starLevels;
    std::string _filePath;
};

void readJson(const platform::json::Json& in, StarLevel& out);
void writeJson(platform::json::OrderedJson& out, const StarLevel& level);

}  // namespace SaveData
