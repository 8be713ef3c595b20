/*
 * Turns a finished game into an upload, sends it to the result API and sorts the reply into
 * accepted, refused or failed. MakeResultUpload assigns the two players to their colours,
 * UploadResult sends the game and passes on what the server says it keeps, and SendResult reduces
 * that to the outcome alone.
 */
#include "game/savedata/ResultUpload.hpp"

#include "foundation/PrefsKey.hpp"
#include "foundation/SecureRandom.hpp"
#include "foundation/net/OstrelApi.hpp"
#include "foundation/net/OstrelApiAccessor.hpp"
#include "foundation/net/SendDataConvert.hpp"
#include "platform/storage/PhoneStorage.hpp"

namespace SaveData {

ResultUpload MakeResultUpload(const PlayRecord::MatchRecorder& recorder, const std::string& otherUuid,
                              std::string gameId)
{
    const std::string mine = platform::PhoneStorage::current().preferences().getString(PrefsKey::UuidKey, "");
    auto& data = recorder.RecordData();
    ResultUpload upload;
    // When the user played Black, the stored uuid goes to Black and otherUuid to White. Each side
    // is tested separately, so the recorder's colour must be Black or White; anything else would
    // put otherUuid on both sides.
    upload.blackUuid = recorder.MyColor() == GridState::Black ? mine : otherUuid;
    upload.whiteUuid = recorder.MyColor() == GridState::White ? mine : otherUuid;
    upload.record = data.GetGeneralReversiRecordString();
    upload.result = Network::Api::SendDataConvert::GetResultFormatInApi(data.winnerColor());
    upload.gameId = std::move(gameId);
    return upload;
}

platform::Task<UploadAnswer> UploadResult(ResultUpload upload, platform::CancellationToken token)
{
    // Must come before the accessor is used below, which needs an instance to exist.
    Network::Api::OstrelApiAccessor::CreateWhenInstanceIsNull(
        [] { return std::make_shared<Network::Api::OstrelApi>(); });
    const auto api = Network::Api::OstrelApiAccessor::Accessor()->ResultApiAccess();
    Network::Api::OptionalText gameId;
    // An empty id is sent as no id at all, not as an empty text.
    if (!upload.gameId.empty()) gameId = std::move(upload.gameId);
    const auto reply =
        co_await api->SaveResult(std::move(upload.blackUuid), std::move(upload.whiteUuid), std::move(upload.record),
                                 upload.result, std::nullopt, std::move(token), std::move(gameId));
    UploadAnswer answer;
    if (reply.IsSucceed()) {
        answer.outcome = SendOutcome::Accepted;
        // The kept game is filled in only when the reply names a result; a reply with a record
        // alone leaves both fields empty.
        if (reply.receiveData()->result) {
            answer.keptWinner = Network::Api::SendDataConvert::WinnerOfResultFormat(*reply.receiveData()->result);
            answer.keptRecord = reply.receiveData()->record.value_or("");
        }
        co_return answer;
    }
    // A refusal at HTTP 200 is a reply of its own, and 400 and 413 refuse the request itself
    // (malformed, too large); any other answer, or none, may change.
    const std::int64_t status = reply.responseCode();
    // Status 200 counts as a refusal only when the reply also carries data; without data it is
    // Failed and may be sent again. So 400 gives Refused, while 429 or 500 gives Failed.
    const bool refused = (status == Network::Api::NetworkRequestResult::Succeed && reply.receiveData()) ||
        status == 400 || status == 413;
    answer.outcome = refused ? SendOutcome::Refused : SendOutcome::Failed;
    co_return answer;
}

platform::Task<SendOutcome> SendResult(ResultUpload upload, platform::CancellationToken token)
{
    const UploadAnswer answer = co_await UploadResult(std::move(upload), std::move(token));
    co_return answer.outcome;
}

std::string NewGameId()
{
    static constexpr char Digits[] = "0123456789abcdef";
    std::string id;
    // Each digit carries 4 random bits, so 32 of them give 128, enough that two games practically
    // never get the same id.
    for (int i = 0; i < 32; ++i) id.push_back(Digits[SecureRandom::UniformBelow(16)]);
    return id;
}

}  // namespace SaveData
