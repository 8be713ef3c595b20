#pragma once
// The unsent-result buffer: the preference "StillSendRecords" lists one entry
// (opponent's uuid, match file) per result the server has not accepted yet,
// in the order added. Every change is read-modify-write of the stored list
// and saved at once, so a kill at any moment leaves either the old list or
// the new one; a re-send pass saves the entries it drops in batches. A result is entered before its upload starts and leaves the
// list only after the server accepted it; its game id goes with it, so a
// repeated send is recognised by the server.

#include "foundation/StillSendRecords.hpp"
#include "game/record/RecordData.hpp"
#include "platform/task/CancellationToken.hpp"
#include "platform/task/Task.hpp"

#include <string>

namespace SaveData::StillSendHolder {

class StillSendData {
public:
    static constexpr const char* SentNotice = "未送信の対戦データをサーバに送信しました。";

    // Saves the game's match file and enters it; the file's name, "" when nothing could be saved.
    static std::string Stack(const PlayRecord::Playing::RecordData& recordData, const std::string& otherUuid,
                             const std::string& gameId);
    // Appends an entry and saves; an empty or non-bare fileName does nothing (false).
    static bool SaveStillSendRecord(const std::string& fileName, const std::string& uuid);
    // The server accepted the entry's result: its file goes first, then the entry.
    static void DropStillSendRecord(const std::string& fileName);

    // Sends the buffered results one by one and drops each one the server
    // accepted or whose file is gone; a damaged match file, and one the server
    // refuses for good, is set aside and its entry dropped. The work is spread
    // over frames and the list written in batches, so a pass is linear in the
    // buffer's length. Returns how many were sent; the notice is shown only then.
    static platform::Task<int> SendBufferLogs(platform::CancellationToken token);

    // The stored list. A list that cannot be read is rebuilt from the match
    // files in "/Record" (and stored); entries that are not objects naming a
    // bare file are dropped, as are repeated file names.
    static StillSendRecords ReadBuffer();
    static void WriteBuffer(const StillSendRecords& buffer);

    // While a file's upload runs (after a game), a re-send pass leaves it alone.
    static void MarkInFlight(const std::string& fileName, bool inFlight);
};

}  // namespace SaveData::StillSendHolder
