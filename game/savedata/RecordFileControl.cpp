/*
 * Saves, reads, lists and removes the match files in the record folder of the phone's data folder.
 * RecordSave turns a game into JSON, picks a free name and returns that bare name, which the other
 * methods take to find the file again; they check it for folder parts before building a path.
 * Damaged files are renamed with a suffix that the listing skips, so the cleanup built on that
 * listing leaves them alone.
 */
#include "game/savedata/RecordFileControl.hpp"

#include "foundation/RandomGenerator.hpp"
#include "game/record/ExportRecord.hpp"
#include "game/savedata/SetAside.hpp"
#include "platform/runtime/AppContext.hpp"
#include "platform/storage/PhoneStorage.hpp"

#include <string_view>
#include <unordered_set>

namespace SaveData::StillSendHolder {

namespace {

constexpr const char* GameIdKey = "_gameId";
constexpr const char* SetAsideSuffix = ".bad";
constexpr int NumberCount = 10000;
// Leaves room for "_9999.json" within a file system's 255-byte names.
constexpr std::size_t MaxNameBytes = 200;

bool EndsWith(std::string_view text, std::string_view tail)
{
    // The size test has to come first: for a text shorter than the tail the subtraction would wrap
    // around and substr would throw.
    return text.size() >= tail.size() && text.substr(text.size() - tail.size()) == tail;
}

platform::DataFolder& Folder()
{
    return platform::PhoneStorage::current().dataFolder();
}

platform::Log& CurrentLog()
{
    return platform::AppContext::current().log();
}

}  // namespace

std::string RecordFileControl::PathOf(const std::string& fileName)
{
    return std::string(RecordDirectory) + "/" + fileName;
}

std::string RecordFileControl::SafeFileName(std::string_view otherName)
{
    std::string safe;
    for (const char c : otherName) {
        // Plain char may be signed. A UTF-8 byte such as 0xE3 would then be negative, compare
        // below 0x20 and be replaced, which would ruin names outside ASCII.
        const auto byte = static_cast<unsigned char>(c);
        const bool refused = byte < 0x20 || byte == 0x7F || c == '/' || c == '\\' || c == ':' || c == '*' || c == '?' ||
            c == '"' || c == '<' || c == '>' || c == '|';
        safe.push_back(refused ? '_' : c);
    }
    if (safe.size() > MaxNameBytes) {
        // safe[cut] is the first byte to be dropped. While it is a continuation byte the cut lies
        // inside a character, so it moves back to that character's first byte. In a name made only
        // of three-byte characters, byte 200 is the last byte of the one starting at 198, so 198
        // bytes are kept.
        std::size_t cut = MaxNameBytes;
        // Never split a UTF-8 sequence.
        while (cut > 0 && (static_cast<unsigned char>(safe[cut]) & 0xC0) == 0x80) --cut;
        safe.resize(cut);
    }
    return safe;
}

bool RecordFileControl::IsBareFileName(std::string_view fileName)
{
    // Both kinds of slash are refused on any platform. A zero byte is refused as well, because a
    // C-style path would end there and name a different file.
    return !fileName.empty() && fileName != "." && fileName != ".." &&
        fileName.find_first_of("/\\") == std::string_view::npos && fileName.find('\0') == std::string_view::npos;
}

std::string RecordFileControl::RecordSave(const PlayRecord::Playing::RecordData& recordData, const std::string& gameId)
{
    const PlayRecord::ExportRecords::ExportRecord record(recordData);
    auto json = platform::json::toJson<platform::json::OrderedJson>(record);
    if (!gameId.empty()) json[GameIdKey] = gameId;
    auto& folder = Folder();
    folder.createDirectories(RecordDirectory);
    const std::string name = SafeFileName(recordData.otherName());
    const auto fileNameOf = [&](int n) { return name + FileNameSplitter + std::to_string(n) + JsonExtensionWord; };
    std::string fileName;
    auto& random = PhoneRandom::Current();
    // An empty fileName means that no free name has been found yet, and setting it ends both
    // loops. Draws can repeat, so even 20000 of them may miss the last free number out of 10000;
    // the ordered search below settles whether one is left.
    for (int draw = 0; draw < MaxRandomDraws && fileName.empty(); ++draw) {
        const std::string candidate = fileNameOf(random.Next(NumberCount));
        if (!folder.exists(PathOf(candidate))) fileName = candidate;
    }
    for (int n = 0; n < NumberCount && fileName.empty(); ++n)
        if (!folder.exists(PathOf(fileNameOf(n)))) fileName = fileNameOf(n);
    if (fileName.empty()) {
        CurrentLog().error("Save Failed: every match file name for " + name + " is taken.");
        return {};
    }
    if (!folder.writeBytes(PathOf(fileName), platform::json::writePretty(json))) {
        CurrentLog().error("Save Failed: cannot write " + fileName);
        return {};
    }
    CurrentLog().info("Save Succeeded.");
    return fileName;
}

std::shared_ptr<PlayRecord::MatchRecorder> RecordFileControl::RecordLoad(const std::string& fileName,
                                                                         std::string* gameId)
{
    // A name that is not bare raises here, while the exists, delete and set-aside calls treat it
    // as nothing to do.
    if (!IsBareFileName(fileName)) throw std::invalid_argument("match file name is not a bare name");
    const std::optional<std::string> text = Folder().readText(PathOf(fileName));
    if (!text) {
        CurrentLog().info("File is Nothing.");
        return nullptr;
    }
    const auto record = PlayRecord::ExportRecords::ExportRecord::FromJsonText(*text);
    auto recorder = std::make_shared<PlayRecord::MatchRecorder>(
        std::make_shared<PlayRecord::Playing::RecordData>(record.MakeRawRecord()));
    if (gameId != nullptr) {
        // Cleared first, so that the caller's string does not keep an id from an earlier game.
        gameId->clear();
        // RecordSave adds the id to the JSON beside the exported record, so it is read from the
        // text itself and not from the record.
        platform::json::readField(platform::json::parse(*text), GameIdKey, *gameId);
    }
    return recorder;
}

bool RecordFileControl::IsExistsRecordFile(const std::string& fileName)
{
    return IsBareFileName(fileName) && Folder().exists(PathOf(fileName));
}

void RecordFileControl::DeleteRecordFile(const std::string& fileName)
{
    if (IsBareFileName(fileName)) Folder().remove(PathOf(fileName));
}

void RecordFileControl::SetAsideRecordFile(const std::string& fileName, const std::string& reason)
{
    if (IsBareFileName(fileName)) SetAside(PathOf(fileName), reason);
}

std::vector<std::string> RecordFileControl::ListRecordFiles()
{
    std::vector<std::string> names;
    for (auto& name : Folder().listFiles(RecordDirectory))
        if (!EndsWith(name, SetAsideSuffix)) names.push_back(std::move(name));
    return names;
}

void RecordFileControl::DeleteUnUsedRecordFile(const std::optional<std::vector<std::string>>& usedFileNames)
{
    // The views point into the strings of usedFileNames, so that list must stay unchanged until
    // the loop below is done. An empty list has the same effect as no list: every listed file is
    // deleted.
    std::unordered_set<std::string_view> used;
    if (usedFileNames) used.insert(usedFileNames->begin(), usedFileNames->end());
    // The loop runs over a list of names taken beforehand, so deleting files does not disturb it.
    for (const std::string& name : ListRecordFiles())
        if (used.count(name) == 0) DeleteRecordFile(name);
}

void RecordFileControl::DeleteUnUsedFile()
{
    auto& folder = Folder();
    if (folder.exists(ObsoleteRecordFile)) folder.remove(ObsoleteRecordFile);
}

}  // namespace SaveData::StillSendHolder
