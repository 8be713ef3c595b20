/*
 * Plays the scripted games on one headless phone and reports each step to the parent through
 * stdout. RunChild installs the storage folder, then PlayScript signs up if no account is stored,
 * rebuilds the script from its seed and goes through the games from the start index. Practice
 * results are saved locally, bot results are buffered and uploaded. The order of storing and
 * reporting carries the test: an ACK may be written only once the result would survive a kill.
 */
#include "KillTestChild.hpp"

#include "KillTestScript.hpp"
#include "foundation/PrefsKey.hpp"
#include "foundation/net/OstrelApi.hpp"
#include "foundation/net/OstrelApiAccessor.hpp"
#include "game/outgame/CreateOutGameProcessByMode.hpp"
#include "game/savedata/LoadDataContainer.hpp"
#include "game/savedata/RecordFileControl.hpp"
#include "game/savedata/StillSendData.hpp"
#include "game/settings/GameSettings.hpp"
#include "platform/runtime/AppHarness.hpp"
#include "platform/storage/PhoneStorage.hpp"

#include <unistd.h>

#include <chrono>
#include <thread>

namespace killtest {

namespace {

using SaveData::StillSendHolder::RecordFileControl;
using SaveData::StillSendHolder::StillSendData;

// Writes straight to the descriptor and repeats after a partial write. The newline is part of the
// text because the parent takes only whole lines.
void Say(const std::string& line)
{
    const std::string text = line + "\n";
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(STDOUT_FILENO, text.data() + done, text.size() - done);
        if (n <= 0) return;
        done += static_cast<std::size_t>(n);
    }
}

// Steps the harness until the task is complete, pausing 200 microseconds between steps. There is
// no time limit here; the parent's hang limit ends a wait that never finishes.
template <class T>
T Await(platform::AppHarness& phone, platform::Task<T>& task)
{
    while (!task.isCompleted()) {
        phone.step();
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return task.result();
}

// Creates the account in two requests, the second using the id and token from the first. Nothing
// is stored until both succeed, so a child killed before that leaves no id and the next one signs
// up afresh.
bool SignUp(platform::AppHarness& phone, const ChildOptions& options)
{
    auto api = std::make_shared<Network::Api::OstrelApi>(options.restBaseUrl, options.apiKey);
    const std::string pass = "killtestPass0123";
    auto signUp = api->SignUp("killtest", "Android", pass, 1, std::string(), {});
    const auto reply = Await(phone, signUp);
    if (!reply.IsSucceed()) return false;
    auto confirm = api->CorrectPassword(reply.receiveData()->uuid, reply.receiveData()->token, {});
    if (!Await(phone, confirm).IsSucceed()) return false;
    auto& prefs = platform::PhoneStorage::current().preferences();
    prefs.setString(PrefsKey::UuidKey, reply.receiveData()->uuid);
    prefs.setProtectedString(PrefsKey::TokenKey, reply.receiveData()->token);
    prefs.setProtectedString(PrefsKey::RecoveryPasswordKey, pass);
    return prefs.save();
}

// A bot game whose entry reached the buffer just before a kill, before its ACK line.
bool IsBuffered(const ScriptedGame& game)
{
    // Entries are matched by their moves, since they lead to a match file and not to a script
    // index.
    for (const auto& entry : StillSendData::ReadBuffer().logData) {
        try {
            const auto recorder = RecordFileControl::RecordLoad(entry.fileName);
            if (recorder && recorder->RecordData().GetGeneralReversiRecordString() == game.MoveString()) return true;
        } catch (const std::exception&) {
            // A damaged file is the re-send's business.
        }
    }
    return false;
}

int PlayScript(platform::AppHarness& phone, const ChildOptions& options)
{
    // The same seed and count give the parent's script again, so index i means the same game on
    // both sides.
    const Script script(options.seed, options.games);
    auto& prefs = platform::PhoneStorage::current().preferences();
    if (prefs.getString(PrefsKey::UuidKey, "").empty() && !SignUp(phone, options)) {
        Say("ERROR sign-up failed");
        return 2;
    }
    Say("ACCOUNT " + prefs.getString(PrefsKey::UuidKey, ""));
    Network::Api::OstrelApiAccessor::Create(
        std::make_shared<Network::Api::OstrelApi>(options.restBaseUrl, options.apiKey));
    LoadDataContainer::Create();

    int start = options.start;
    // Only the first game can be buffered without an ACK, because games run in order and the
    // earlier ones were reported. It is acknowledged here instead of being played and entered a
    // second time.
    if (start < script.Count() && !script.Game(start).practice && IsBuffered(script.Game(start))) {
        Say("ACK " + std::to_string(start));
        ++start;
    }
    Say("READY");
    for (int i = start; i < script.Count(); ++i) {
        if (i % ResendEvery == 0) {
            Say("PHASE resend");
            auto resend = StillSendData::SendBufferLogs({});
            Await(phone, resend);
            LoadDataContainer::Create();
        }
        const ScriptedGame& game = script.Game(i);
        using Mode = Settings::GameSettings::GameMode;
        const SettingData::AiLevel::AiParameter parameter(game.level, 1, SettingData::AiLevel::AiMode::A, 0, false);
        if (game.practice) {
            Settings::GameSettings::Create(Mode::Single, "", "AI", game.recorder->MyColor(), parameter, -1, -1);
            Say("PHASE save");
            GameMain::GameProcess::OutGame::CreateOutGameProcessByMode(Mode::Single, *game.recorder, parameter)
                ->LocalProcess();
            // Written after LocalProcess has returned; written earlier, a kill in between would
            // leave an acknowledged game without saved progress.
            Say("ACK " + std::to_string(i));
            continue;
        }
        Settings::GameSettings::Create(Mode::BotMatch, "BotUuid", "Bot", game.recorder->MyColor(), parameter, -1, -1);
        auto process =
            GameMain::GameProcess::OutGame::CreateOutGameProcessByMode(Mode::BotMatch, *game.recorder, parameter);
        Say("PHASE upload");
        // The upload task runs eagerly up to its request: the result is in the buffer when the call returns.
        auto upload = process->ServerSendProcess(false, {});
        // Comes before the wait on purpose: the ACK promises that the result is buffered, not that
        // it was sent, so kills during the upload are tested too.
        Say("ACK " + std::to_string(i));
        const bool ok = Await(phone, upload);
        Say("SENT " + std::to_string(i) + (ok ? " ok" : " buffered"));
    }
    if (options.flush) {
        Say("PHASE resend");
        // Repeats because one pass may leave entries. The limit of 10 makes the child report what
        // is left instead of looping for ever.
        for (int pass = 0; pass < 10 && !StillSendData::ReadBuffer().logData.empty(); ++pass) {
            auto resend = StillSendData::SendBufferLogs({});
            Await(phone, resend);
        }
        Say("FLUSHED " + std::to_string(StillSendData::ReadBuffer().logData.size()));
    }
    Say("DONE");
    return 0;
}

}  // namespace

int RunChild(const ChildOptions& options)
{
    platform::AppHarness phone("killtest");
    // Must come before PlayScript, which reads the current storage at once. Using the same folder
    // in each run lets a new child find what a killed one left.
    platform::PhoneStorage::install(phone.context(), options.dataDir);
    return phone.run([&] { return PlayScript(phone, options); });
}

}  // namespace killtest
