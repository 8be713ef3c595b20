#pragma once
// The match files of results not yet accepted by the server: one indented
// JSON file per game in "/Record" of the data folder, named after the
// opponent ("<name>_<n>.json", n in 0..9999). Besides the stored game the
// file keeps the game's id, so that a result sent again is recognised by the
// server. Writes are atomic.

#include "game/record/MatchRecorder.hpp"
#include "game/record/RecordData.hpp"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace SaveData::StillSendHolder {

class RecordFileControl {
public:
    static constexpr const char* RecordDirectory = "/Record";
    static constexpr const char* JsonExtensionWord = ".json";
    static constexpr char FileNameSplitter = '_';
    // The match files of earlier versions' single record list.
    static constexpr const char* ObsoleteRecordFile = "/Record/records.json";
    // Random numbers tried before the free numbers are searched in order.
    static constexpr int MaxRandomDraws = 20000;

    // Writes the game's file; its bare name, or "" when no file could be written.
    static std::string RecordSave(const PlayRecord::Playing::RecordData& recordData, const std::string& gameId);
    // The stored game, none (and "File is Nothing.") when the file is missing.
    // A damaged file raises (JSON or record format errors).
    static std::shared_ptr<PlayRecord::MatchRecorder> RecordLoad(const std::string& fileName,
                                                                 std::string* gameId = nullptr);
    static bool IsExistsRecordFile(const std::string& fileName);
    // Errors are ignored.
    static void DeleteRecordFile(const std::string& fileName);
    // Keeps a damaged file as "<name>.bad"; such files are never sent nor cleaned up.
    static void SetAsideRecordFile(const std::string& fileName, const std::string& reason);
    // Deletes every match file not named in usedFileNames; with no list, every one.
    static void DeleteUnUsedRecordFile(const std::optional<std::vector<std::string>>& usedFileNames);
    static void DeleteUnUsedFile();

    // The names of the match files now in the folder (set-aside files excluded).
    static std::vector<std::string> ListRecordFiles();
    // The opponent's name as a file name can hold it: path separators, other
    // characters a file system refuses and control characters become "_".
    static std::string SafeFileName(std::string_view otherName);
    // A bare file name (no folder part, not "." or ".."), as buffer entries must hold.
    static bool IsBareFileName(std::string_view fileName);

private:
    static std::string PathOf(const std::string& fileName);
};

}  // namespace SaveData::StillSendHolder
