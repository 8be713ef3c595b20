/*
 * Keeps the match results the server has not accepted yet as a JSON list in the preferences and
 * sends them again one after another. Reading can also store: ReadBuffer writes back a list it had
 * to rebuild or thin out. The helpers that change the list read and write it with no suspension
 * point in between. The re-send pass does suspend, so it walks a snapshot and reads the stored
 * list afresh for each change. The set of files in flight, shared through the AppContext, keeps
 * the pass away from uploads marked elsewhere.
 */
#include "game/savedata/StillSendData.hpp"

#include "foundation/GridState.hpp"
#include "foundation/NoticeAccessor.hpp"
#include "foundation/PrefsKey.hpp"
#include "game/savedata/RecordFileControl.hpp"
#include "game/savedata/ResultUpload.hpp"
#include "platform/runtime/AppContext.hpp"
#include "platform/storage/PhoneStorage.hpp"
#include "platform/task/FrameAwaits.hpp"
#include "platform/task/OperationCanceledException.hpp"

#include <algorithm>
#include <chrono>
#include <exception>
#include <optional>
#include <set>
#include <unordered_set>

namespace SaveData::StillSendHolder {

namespace {

// Held in a slot of the current AppContext and not in the preferences, so a restart begins with no
// file marked and no pass running. inFlight holds match file names, the same key the list uses.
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

// Takes out every entry with this name; a name that is not listed costs no write.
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

// Entries leaving the list during a pass, written in batches: each write costs the whole
// list, so one write per entry made a long buffer quadratic. A batch goes once it is a
// quarter of the list (at once for a short list) and at the end; the list shrinks
// geometrically, so a pass writes a few lists' worth in all. A kill in between only
// brings back entries whose files have gone or were set aside, and those leave again.
class Departures {
public:
    explicit Departures(std::size_t listSize) : _listSize(listSize) {}
    Departures(const Departures&) = delete;
    Departures& operator=(const Departures&) = delete;

    void Add(const std::string& fileName)
    {
        _names.insert(fileName);
        // With 40 entries the first write comes at the 10th name (10 * 4 >= 40); 30 remain, so the
        // next comes at the 8th (8 * 4 >= 30). With four entries or fewer each name is written at
        // once.
        if (_names.size() * 4 >= _listSize) Flush();
    }
    void Flush()
    {
        if (_names.empty()) return;
        // Read again: results of games ended meanwhile were added to the stored list.
        StillSendRecords buffer = StillSendData::ReadBuffer();
        auto& list = buffer.logData;
        const auto end = std::remove_if(list.begin(), list.end(), [this](const StillSendRecords::StillRecord& e) {
            return _names.count(e.fileName) != 0;
        });
        if (end != list.end()) {
            list.erase(end, list.end());
            StillSendData::WriteBuffer(buffer);
        }
        // The stored size, including entries added meanwhile, sets the next threshold.
        _listSize = list.size();
        _names.clear();
    }

private:
    std::unordered_set<std::string> _names;
    std::size_t _listSize;
};

// Work of the pass between two frames, so that no buffer however long stalls one.
constexpr std::chrono::milliseconds FrameBudget{4};

// Makes an entry for each listed match file. The uuid comes from the record itself and stays empty
// when the file cannot be loaded.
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

// None passes as a result here, while the pass rejects it as the player's own colour.
bool IsResultColor(GridState color)
{
    return color == GridState::Black || color == GridState::White || color == GridState::None;
}

}  // namespace

StillSendRecords StillSendData::ReadBuffer()
{
    auto& prefs = platform::PhoneStorage::current().preferences();
    const std::string text = prefs.getString(PrefsKey::StillSendRecordsKey, "");
    // Nothing stored means an empty list, not a damaged one, so no rebuild starts.
    if (text.empty()) return {};
    const auto json = platform::json::tryParse(text);
    // A missing or null logData is readable and gives an empty list. Text that is no JSON, a root
    // that is no object, or a logData of another type leads to the rebuild.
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
    std::unordered_set<std::string> seen;
    for (const auto& element : (*json)["logData"]) {
        StillSendRecords::StillRecord entry;
        if (element.is_object()) readJson(element, entry);
        // The name test runs first, so a rejected name never enters seen. Of repeated names the
        // first entry stays: a, b, a becomes a, b with one dropped.
        if (!RecordFileControl::IsBareFileName(entry.fileName) || !seen.insert(entry.fileName).second) {
            ++dropped;
            continue;
        }
        buffer.logData.push_back(std::move(entry));
    }
    if (dropped > 0) {
        CurrentLog().warning("StillSendRecords: " + std::to_string(dropped) + " malformed entries dropped");
        // Stored now, so the next read does not drop and log the same entries again.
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
    // The file is written before its entry, so the list does not name a file that is still to be
    // saved.
    const std::string fileName = RecordFileControl::RecordSave(recordData, gameId);
    if (!SaveStillSendRecord(fileName, otherUuid)) return {};
    return fileName;
}

void StillSendData::DropStillSendRecord(const std::string& fileName)
{
    // A kill between the two steps leaves an entry without a file, which the next pass drops. The
    // other way round, a leftover file could be listed again by a rebuild.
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
    // A snapshot: results entered while the pass is suspended are not sent by this pass, but they
    // stay in the stored list.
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
    // Clears passRunning on every way out, an exception included; otherwise later calls would
    // return 0 at once.
    const PassGuard guard(state);
    Departures departures(buffer.logData.size());
    int sent = 0;
    auto sliceStart = std::chrono::steady_clock::now();
    for (const auto& entry : buffer.logData) {
        // Cancelling here ends only the loop: the steps after it still write the departures and
        // count what was sent.
        if (token.isCancellationRequested()) break;
        if (std::chrono::steady_clock::now() - sliceStart >= FrameBudget) {
            try {
                co_await platform::nextFrame(token);
            } catch (const platform::OperationCanceledException&) {
                break;
            }
            sliceStart = std::chrono::steady_clock::now();
        }
        // Another upload owns this file now; its entry stays listed.
        if (state.inFlight.count(entry.fileName) != 0) continue;
        if (!RecordFileControl::IsExistsRecordFile(entry.fileName)) {
            departures.Add(entry.fileName);
            continue;
        }
        std::shared_ptr<PlayRecord::MatchRecorder> recorder;
        std::optional<ResultUpload> upload;
        std::string damage;
        try {
            std::string gameId;
            recorder = RecordFileControl::RecordLoad(entry.fileName, &gameId);
            if (recorder && !IsResultColor(recorder->RecordData().winnerColor())) damage = "no result";
            // Checked after the result, so a record lacking both is reported as "no colour".
            if (recorder && recorder->MyColor() != GridState::Black && recorder->MyColor() != GridState::White)
                damage = "no colour";
            // Building the upload reads every move: a file it cannot read is damaged too.
            if (recorder && damage.empty())
                upload = MakeResultUpload(*recorder, recorder->RecordData().otherUuid(), std::move(gameId));
        } catch (const std::exception& error) {
            damage = error.what();
        }
        if (!damage.empty()) {
            RecordFileControl::SetAsideRecordFile(entry.fileName, damage);
            departures.Add(entry.fileName);
            continue;
        }
        // No damage but nothing to send either, as when RecordLoad returns null: only the entry
        // goes.
        if (!upload) {
            departures.Add(entry.fileName);
            continue;
        }
        // Marked before the first suspension of the upload, and unmarked on both the normal and
        // the throwing path.
        state.inFlight.insert(entry.fileName);
        SendOutcome outcome = SendOutcome::Failed;
        try {
            outcome = co_await SendResult(std::move(*upload), token);
        } catch (...) {
            state.inFlight.erase(entry.fileName);
            // Departures does not write on destruction, so names still waiting must be flushed
            // before the exception leaves.
            departures.Flush();
            throw;
        }
        state.inFlight.erase(entry.fileName);
        // Time spent waiting for the server is not work of this frame; without the new start the
        // next entry would give up the frame at once.
        sliceStart = std::chrono::steady_clock::now();
        // A Failed outcome matches neither branch, so file and entry both stay for a later pass.
        if (outcome == SendOutcome::Accepted) {
            RecordFileControl::DeleteRecordFile(entry.fileName);
            departures.Add(entry.fileName);
            ++sent;
        } else if (outcome == SendOutcome::Refused) {
            // Sent again it would be refused again, at every start: kept aside for a look instead.
            RecordFileControl::SetAsideRecordFile(entry.fileName, "refused by the server");
            departures.Add(entry.fileName);
        }
    }
    departures.Flush();
    // The list is read again because games may have entered new files during the pass, and the
    // snapshot would not name them.
    RecordFileControl::DeleteUnUsedRecordFile(FileNamesOf(ReadBuffer()));
    // Said only when something went: a pass whose uploads all failed has sent nothing.
    if (sent > 0) GenericUIParts::NoticeAccessor::PopUp(SentNotice);
    co_return sent;
}

}  // namespace SaveData::StillSendHolder
