/*
 * Runs one check as a detached coroutine: fetch the file, test for failure, maintenance and
 * version in that order, and run the action when none of them stops it. Each of these stops shows
 * one dialog and ends the coroutine; only the retry dialogs start a new run, with the same action
 * and token. Maintenance comes before the version test, so during maintenance a newer release is
 * not announced.
 */
#include "screens/boot/AppStateCheck.hpp"

#include "foundation/DefineValues.hpp"
#include "foundation/LoadScreenController.hpp"
#include "platform/json/Json.hpp"
#include "platform/runtime/AppContext.hpp"
#include "platform/task/OperationCanceledException.hpp"
#include "screens/common/SharedDialogs.hpp"

namespace SetUpApp {

namespace {

// Takes the load screen down along with the pop-up, since a stopped check has no later step that
// would.
void PopUpFinal(const std::string& title, const std::string& message, std::function<void()> action)
{
    Screens::PopUpSingleMenu(title, message, std::move(action), false);
    GenericUIParts::LoadScreenController::SetActive(false);
}

}  // namespace

void AppStateCheck::CheckStart(platform::CancellationToken ct) const
{
    // Passes a copy of the action, so a temporary AppStateCheck may be destroyed while its check
    // still runs.
    Check(_checkEndAction, std::move(ct));
}

void AppStateCheck::Check(std::function<void()> canPlayGameAction, platform::CancellationToken ct)
{
    RunCheck(std::move(canPlayGameAction), std::move(ct)).forget();
}

platform::Task<void> AppStateCheck::RunCheck(std::function<void()> canPlayGameAction, platform::CancellationToken ct)
{
    std::optional<Network::Api::S3Accessor::S3Response> file;
    try {
        file = co_await Network::Api::S3Accessor::GetS3Response(ct);
    } catch (const platform::json::JsonFormatError&) {
        // Malformed JSON ends like an absent file: in the retry dialog.
        file.reset();
    }
    // An owner that is gone gets neither a dialog nor its action.
    if (ct.isCancellationRequested()) co_return;

    auto retry = [canPlayGameAction, ct] { Check(canPlayGameAction, ct); };
    if (!file) {
        PopUpFinal("NetworkError", "サーバとの通信に失敗しました。", retry);
        co_return;
    }
    if (file->isMaintenance) {
        PopUpFinal(file->title, file->message, retry);
        co_return;
    }
    if (CheckUpdatedApp(*file)) co_return;
    if (canPlayGameAction) canPlayGameAction();
}

bool AppStateCheck::CheckUpdatedApp(const Network::Api::S3Accessor::S3Response& file)
{
    auto& context = platform::AppContext::current();
    bool newer = false;
    try {
        newer = Network::Api::S3Accessor::IsUpdatedVersion(context.app().version(), file.android_latest_version);
    } catch (const std::exception&) {
        // Quits in a frame of its own, never inside the button press that asked for it.
        PopUpFinal("Server Error", "サーバエラー(バージョン情報記述エラー)",
                   [&context] { context.dispatcher().post([&context] { context.quit(); }); });
        return true;
    }
    if (newer) {
        PopUpFinal("お知らせ", "最新バージョンをリリースしています。\nストアでアプリをアップデートしてください。",
                   [&context] { context.app().openUrl(DefineValues::AppUrl()); });
        return true;
    }
    return false;
}

}  // namespace SetUpApp
