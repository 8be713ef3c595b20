#include "game/savedata/StillSendData.hpp"

#include "foundation/GridState.hpp"
#include "foundation/NoticeAccessor.hpp"
#include "foundation/PrefsKey.hpp"
#include "game/savedata/RecordFileControl.hpp"
#include "game/savedata/ResultUpload.hpp"
#include "platform/runtime/AppContext.hpp"
#include "platform/storage/PhoneStorage.hpp"

#include <algorithm>
#include <exception>
#include <set>

namespace SaveData::StillSendHolder {

namespace {

struct ResendState {
    std::set<std::string> inFlight;
    bool passRunning = false;
};

ResendState& State()
{
    return platform::AppContext::current().slot<ResendState>();
}

platform::Log& CurrentLog()
{
    return platform::AppContext::current().log();
}

std::vector<std::string> FileNamesOf(const StillSendRecords& buffer)
{
    std::vector<std::string> names;
    for (const auto& entry : buffer.logData) names.push_back(entry.fileName);
    return names;
}

void RemoveEntry(const std::string& fileName)
{
    StillSendRecords buffer = StillSendData::ReadBuffer();
    auto& list = buffer.logData;
    const auto end = std::remove_if(list.begin(), list.end(),
                                    [&](const StillSendRecords::StillRecord& e) { return e.fileName == fileName; });
    if (end == list.end()) return;
    list.erase(end, list.end());
    StillSendData::WriteBuffer(buffer);
}

StillSendRecords RebuildFromFiles()
{
    StillSendRecords rebuilt;
    for (const std::string& name : RecordFileControl::ListRecordFiles()) {
        std::string uuid;
        try {
            if (const auto recorder = RecordFileControl::RecordLoad(name)) uuid = recorder->RecordData().otherUuid();
        } catch (const std::exception&) {
            // Entered anyway: the re-send sets the damaged file aside.
        }
        rebuilt.logData.emplace_back(uuid, name);
    }
    return rebuilt;
}

bool IsResultColor(GridState color)
{
    return color == GridState::Black || color == GridState::White || color == GridState::None;
}

}  // namespace

StillSendRecords StillSendData::ReadBuffer()
{
    auto& prefs = platform::PhoneStorage::current().preferences();
    const std::string text = prefs.getString(PrefsKey::StillSendRecordsKey, "");
    if (text.empty()) return {};
    const auto json = platform::json::tryParse(text);
    const bool readable = json && json->is_object() &&
        (!json->contains("logData") || (*json)["logData"].is_null() || (*json)["logData"].is_array());
    if (!readable) {
        StillSendRecords rebuilt = RebuildFromFiles();
        CurrentLog().warning("StillSendRecords could not be read; rebuilt from " +
                             std::to_string(rebuilt.logData.size()) + " match files");
        WriteBuffer(rebuilt);
        return rebuilt;
    }
    StillSendRecords buffer;
    if (!json->contains("logData") || !(*json)["logData"].is_array()) return buffer;
    std::size_t dropped = 0;
    for (const auto& element : (*json)["logData"]) {
        StillSendRecords::StillRecord entry;
        if (element.is_object()) readJson(element, entry);
        const bool repeated =
            std::any_of(buffer.logData.begin(), buffer.logData.end(),
                        [&](const StillSendRecords::StillRecord& e) { return e.fileName == entry.fileName; });
        if (!RecordFileControl::IsBareFileName(entry.fileName) || repeated) {
            ++dropped;
            continue;
        }
        buffer.logData.push_back(std::move(entry));
    }
    if (dropped > 0) {
        CurrentLog().warning("StillSendRecords: " + std::to_string(dropped) + " malformed entries dropped");
        WriteBuffer(buffer);
    }
    return buffer;
}

void StillSendData::WriteBuffer(const StillSendRecords& buffer)
{
    auto& prefs = platform::PhoneStorage::current().preferences();
    prefs.setString(PrefsKey::StillSendRecordsKey,
                    platform::json::writeCompact(platform::json::toJson<platform::json::OrderedJson>(buffer)));
    prefs.save();
}

bool StillSendData::SaveStillSendRecord(const std::string& fileName, const std::string& uuid)
{
    if (!RecordFileControl::IsBareFileName(fileName)) return false;
    StillSendRecords buffer = ReadBuffer();
    buffer.logData.emplace_back(uuid, fileName);
    WriteBuffer(buffer);
    return true;
}

std::string StillSendData::Stack(const PlayRecord::Playing::RecordData& recordData, const std::string& otherUuid,
                                 const std::string& gameId)
{
    const std::string fileName = RecordFileControl::RecordSave(recordData, gameId);
    if (!SaveStillSendRecord(fileName, otherUuid)) return {};
    return fileName;
}

void StillSendData::DropStillSendRecord(const std::string& fileName)
{
    RecordFileControl::DeleteRecordFile(fileName);
    RemoveEntry(fileName);
}

void StillSendData::MarkInFlight(const std::string& fileName, bool inFlight)
{
    if (inFlight) {
        State().inFlight.insert(fileName);
    } else {
        State().inFlight.erase(fileName);
    }
}

platform::Task<int> StillSendData::SendBufferLogs(platform::CancellationToken token)
{
    ResendState& state = State();
    if (state.passRunning) co_return 0;
    const StillSendRecords buffer = ReadBuffer();
    if (buffer.logData.empty()) {
        RecordFileControl::DeleteUnUsedRecordFile(std::nullopt);
        co_return 0;
    }
    // One pass at a time: a second one would send the same entries again.
    struct PassGuard {
        ResendState* state;
        explicit PassGuard(ResendState& s) : state(&s) { state->passRunning = true; }
        ~PassGuard() { state->passRunning = false; }
        PassGuard(const PassGuard&) = delete;
        PassGuard& operator=(const PassGuard&) = delete;
    };
    const PassGuard guard(state);
    int sent = 0;
    for (const auto& entry : buffer.logData) {
        if (token.isCancellationRequested()) break;
        if (state.inFlight.count(entry.fileName) != 0) continue;
        if (!RecordFileControl::IsExistsRecordFile(entry.fileName)) {
            RemoveEntry(entry.fileName);
            continue;
        }
        std::shared_ptr<PlayRecord::MatchRecorder> recorder;
        std::string gameId;
        std::string damage;
        try {
            recorder = RecordFileControl::RecordLoad(entry.fileName, &gameId);
            if (recorder && !IsResultColor(recorder->RecordData().winnerColor())) damage = "no result";
            if (recorder && recorder->MyColor() != GridState::Black && recorder->MyColor() != GridState::White)
                damage = "no colour";
        } catch (const std::exception& error) {
            damage = error.what();
        }
        if (!damage.empty()) {
            RecordFileControl::SetAsideRecordFile(entry.fileName, damage);
            RemoveEntry(entry.fileName);
            continue;
        }
        if (!recorder) {
            RemoveEntry(entry.fileName);
            continue;
        }
        ResultUpload upload = MakeResultUpload(*recorder, recorder->RecordData().otherUuid(), gameId);
        state.inFlight.insert(entry.fileName);
        bool ok = false;
        try {
            ok = co_await SendResult(std::move(upload), token);
        } catch (...) {
            state.inFlight.erase(entry.fileName);
            throw;
        }
        state.inFlight.erase(entry.fileName);
        if (ok) {
            DropStillSendRecord(entry.fileName);
            ++sent;
        }
    }
    RecordFileControl::DeleteUnUsedRecordFile(FileNamesOf(ReadBuffer()));
    // Said only when something went: a pass whose uploads all failed has sent nothing.
    if (sent > 0) GenericUIParts::NoticeAccessor::PopUp(SentNotice);
    co_return sent;
}

}  // namespace SaveData::StillSendHolder
