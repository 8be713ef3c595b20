/*
 * Turns a decoded form into a JSON reply: Handle finds the action in one static table, checks the
 * api key and calls the member function listed there. A handler that writes first finishes its
 * checks of the token or password, the fields and the throttles, so an early refusal leaves stored
 * accounts and games as they were. Requests share the database, the ranking and the throttle
 * windows; everything else a handler needs arrives in its Request.
 */
#include "server/RestService.hpp"

#include "server/FieldRules.hpp"
#include "server/Secrets.hpp"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <ctime>

namespace server {

namespace {

using Json = nlohmann::ordered_json;

// Counted in bytes, not characters. The refusal texts in Register and SavePassword spell the
// number out and must change with it.
constexpr std::size_t MaxPasswordBytes = 128;
constexpr std::size_t MaxOsNameBytes = 64;
constexpr std::int32_t MaxListLength = 1000;
// The blank belongs to the prefix, so the token starts right after these characters.
constexpr std::string_view TokenPrefix = "Token ";

// Writes compact JSON. The replace handler turns invalid UTF-8 in a name or record into the
// replacement character, where the default handler would throw and lose the whole reply.
std::string Dump(const Json& json)
{
    return json.dump(-1, ' ', false, Json::error_handler_t::replace);
}

RestReply Success(Json fields = Json::object())
{
    Json json;
    // ordered_json keeps insertion order, so "status" leads the body. The fields must not use that
    // key themselves, since the loop would overwrite it.
    json["status"] = "success";
    for (auto& [key, value] : fields.items()) json[key] = value;
    return {200, Dump(json)};
}

// The answer to a result upload: the game the server keeps under its id.
RestReply KeptResult(const GameUnderId& game)
{
    return Success({{"result", game.result}, {"record", game.record}});
}

RestReply Failed(const std::string& error)
{
    return RestService::Refusal(200, error);
}

RestReply Throttled(const std::string& error)
{
    return RestService::Refusal(429, error);
}

// A cap of `perMinute` events per key, or none for 0.
std::optional<RateWindow> PerMinute(int perMinute)
{
    if (perMinute <= 0) return std::nullopt;
    // RateWindow holds a mutex and can be neither copied nor moved, so it is built in place inside
    // the optional.
    return std::optional<RateWindow>(std::in_place, static_cast<std::size_t>(perMinute), 60);
}

// A window that was not configured admits everything. A configured one records the event as it
// admits it, so a call spends a place even if the caller refuses the request afterwards.
bool Admits(std::optional<RateWindow>& window, const std::string& key, std::int64_t now)
{
    return !window || window->Admit(key, now);
}

bool IsValidGameId(std::string_view id)
{
    return !id.empty() && id.size() <= RestService::MaxGameIdBytes && std::all_of(id.begin(), id.end(), [](char c) {
        // A plain char may be negative, and std::isalnum is undefined for such values, hence the
        // cast.
        return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_';
    });
}

RestReply Unauthorized()
{
    return RestService::Refusal(401, "the token does not act for this account");
}

// Makes an absent field look like an empty one. Code that must tell them apart calls Find itself,
// as SaveResult does for "game_id".
std::string FieldOr(const FormBody& form, std::string_view name)
{
    const std::string* value = form.Find(name);
    return value != nullptr ? *value : std::string();
}

// An absent field and one that ParseInt32 rejects both give nullopt, so callers need a single test
// before their range check.
std::optional<std::int32_t> IntField(const FormBody& form, std::string_view name)
{
    const std::string* value = form.Find(name);
    return value != nullptr ? ParseInt32(*value) : std::nullopt;
}

bool IsValidPassword(const std::string& pass)
{
    return !pass.empty() && pass.size() <= MaxPasswordBytes;
}

// Shortest text that reads back as the same float.
std::string FloatText(float value)
{
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    // to_chars writes no terminating zero, so the text has to end at result.ptr. The longest
    // shortest-form float takes about 15 characters, well within the buffer.
    return std::string(buffer, result.ptr);
}

// The double nearest the float's shortest text, so the JSON number reads as that text.
double FloatAsDouble(float value)
{
    // Widening directly would expose the float's rounding: 0.1f becomes 0.10000000149011612 as a
    // double. Going through the text "0.1" yields the double that prints as 0.1.
    const std::string text = FloatText(value);
    double result = 0;
    std::from_chars(text.data(), text.data() + text.size(), result);
    return result;
}

// Formats in the time zone of the server process and drops the seconds. localtime_r fills the
// caller's own struct, so concurrent calls do not overwrite each other's result.
std::string LocalDateTime(std::int64_t seconds)
{
    const auto time = static_cast<std::time_t>(seconds);
    std::tm local{};
    localtime_r(&time, &local);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y/%m/%d %H:%M", &local);
    return buffer;
}

Json ProfileJson(const Account& account)
{
    // The counts and the rate go out as JSON strings here, while RanksJson sends its rate as a
    // number; clients see two different types.
    return Json{{"win", std::to_string(account.win)},
                {"lose", std::to_string(account.lose)},
                {"even", std::to_string(account.even)},
                {"rate", FloatText(account.rate)}};
}

Json RanksJson(const std::vector<RankGroup>& groups)
{
    Json ranks = Json::array();
    for (const RankGroup& group : groups) {
        Json infos = Json::array();
        for (const auto& [uuid, name] : group.players) infos.push_back(Json{{"uuid", uuid}, {"name", name}});
        ranks.push_back(Json{{"rank", group.rank},
                             {"rate", FloatAsDouble(group.rate)},
                             {"infos", std::move(infos)},
                             {"count", group.count}});
    }
    return ranks;
}

}  // namespace

// The database and the ranking are kept by reference and must outlive the service. A throttle
// setting of 0 or less leaves its window empty, which Admits reads as no cap.
RestService::RestService(ServerDatabase& database, RankingReader& ranking, std::string apiKey, int avatarCount,
                         const RestThrottles& throttles, Clock clock)
    : _database(database),
      _ranking(ranking),
      _apiKey(std::move(apiKey)),
      _avatarCount(avatarCount),
      _clock(std::move(clock)),
      _resultsPerPair(PerMinute(throttles.resultsPerPairPerMinute)),
      _resultsAgainstPlayer(PerMinute(throttles.resultsAgainstPlayerPerMinute)),
      _registrationsPerSource(PerMinute(throttles.registrationsPerSourcePerMinute)),
      _registrationsInAll(PerMinute(throttles.registrationsPerMinute))
{
    // An empty clock falls back to the system time. The same clock drives the throttles and the
    // time stored with a game, so a test clock moves both.
    if (!_clock) _clock = [] { return static_cast<std::int64_t>(std::time(nullptr)); };
}

// The single list of actions: Handle, IsAction and Actions all read it, so a new action needs just
// an entry here and its handler. It is built on first use, and std::less<> lets it be searched
// with a string_view without making a string.
const std::map<std::string, RestService::Handler, std::less<>>& RestService::HandlerTable()
{
    static const std::map<std::string, Handler, std::less<>> table = {
        {"users/register", &RestService::Register},
        {"users/login", &RestService::Login},
        {"users/recovery_token", &RestService::RecoveryToken},
        {"users/have_need_param", &RestService::HaveNeedParam},
        {"users/save_password", &RestService::SavePassword},
        {"users/correct_password", &RestService::CorrectPassword},
        {"users/save_os_ver", &RestService::SaveOsVersion},
        {"users/change_name", &RestService::ChangeName},
        {"users/change_avatar", &RestService::ChangeAvatar},
        {"users/change_gender", &RestService::ChangeGender},
        {"users/status", &RestService::Status},
        {"result/save", &RestService::SaveResult},
        {"record/get", &RestService::GetRecords},
        {"record/count", &RestService::CountRecords},
        {"ranking/get", &RestService::GetRanking},
    };
    return table;
}

const std::vector<std::string>& RestService::Actions()
{
    static const std::vector<std::string> actions = [] {
        std::vector<std::string> names;
        // The map is ordered by key, so the names come out sorted, not in the order the table
        // lists them.
        for (const auto& entry : HandlerTable()) names.push_back(entry.first);
        return names;
    }();
    return actions;
}

bool RestService::IsAction(std::string_view action)
{
    return HandlerTable().contains(action);
}

RestReply RestService::Refusal(int httpStatus, const std::string& error)
{
    return {httpStatus, Dump(Json{{"status", "failed"}, {"error", error}})};
}

void RestService::ClearThrottles()
{
    _passwords.Clear();
    for (std::optional<RateWindow>* window :
         {&_resultsPerPair, &_resultsAgainstPlayer, &_registrationsPerSource, &_registrationsInAll}) {
        // Throttles that were not configured have no window to clear and stay absent.
        if (*window) (*window)->Clear();
    }
}

bool RestService::HasValidApiKey(const FormBody& form) const
{
    const std::string* key = form.Find("api_key");
    // A missing key fails like a wrong one. The comparison takes the same time wherever the first
    // difference lies, so timing does not show how much of a guess matched.
    return key != nullptr && Secrets::EqualInConstantTime(*key, _apiKey);
}

RestReply RestService::Handle(const std::string& action, const FormBody& form,
                              const std::optional<std::string>& authorization, const std::string& source)
{
    const auto entry = HandlerTable().find(action);
    // The action is looked up before the key is checked, so an unknown action answers 404 whatever
    // key was sent.
    if (entry == HandlerTable().end()) return Refusal(404, "unknown action");
    // This refusal alone has no JSON body; the others go through Refusal.
    if (!HasValidApiKey(form)) return {403, std::string()};
    // Request holds references to the caller's arguments, so it lives for this call and a handler
    // must not keep it.
    return (this->*entry->second)(Request{form, authorization, source});
}

// The lookup goes by digest because that is the form in which a token is handed to the database.
// The prefix must match exactly, including case, and a header with nothing after it counts as no
// token.
std::optional<Account> RestService::TokenOwner(const Request& request)
{
    if (!request.authorization || !request.authorization->starts_with(TokenPrefix)) return std::nullopt;
    const std::string_view token = std::string_view(*request.authorization).substr(TokenPrefix.size());
    if (token.empty()) return std::nullopt;
    return _database.FindByTokenDigest(Secrets::TokenDigest(token));
}

// A missing or unknown token, a missing "uuid" and the uuid of another account all end in the same
// 401. Success also proves that the authorization header is present and starts with TokenPrefix,
// which SavePassword and CorrectPassword rely on when they cut the token out of it.
std::optional<Account> RestService::ActingAccount(const Request& request, RestReply& refusal)
{
    std::optional<Account> owner = TokenOwner(request);
    const std::string* uuid = request.form.Find("uuid");
    if (!owner || uuid == nullptr || *uuid != owner->uuid) {
        refusal = Unauthorized();
        return std::nullopt;
    }
    return owner;
}

RestReply RestService::Register(const Request& request)
{
    const std::string name = FieldOr(request.form, "name");
    const std::string osName = FieldOr(request.form, "os_name");
    const std::string pass = FieldOr(request.form, "pass");
    const std::optional<std::int32_t> gender = IntField(request.form, "gender");
    if (!IsValidPlayerName(name)) return Failed("the name must be 1 to 10 characters, not only blanks");
    if (!gender || *gender < 1 || *gender > 3) return Failed("gender must be 1, 2 or 3");
    if (!IsValidPassword(pass)) return Failed("pass must be 1 to 128 bytes");
    // os_name is optional here: empty or absent passes, and the account is then created without
    // one.
    if (!osName.empty() && !IsValidLabel(osName, MaxOsNameBytes)) return Failed("os_name is not a plain label");
    const std::int64_t now = _clock();
    // The throttles come after the field checks, so a malformed request costs no place. The source
    // is charged first and || stops there on refusal, so a source over its own cap does not use up
    // the count shared by all.
    if (!Admits(_registrationsPerSource, request.source, now) || !Admits(_registrationsInAll, std::string(), now)) {
        return Throttled("too many new accounts; try again later");
    }

    // Hashing is the slow step, so it runs after the throttles and once, outside the loop; a retry
    // draws just new identifiers.
    const std::optional<std::string> passHash = Secrets::HashPassword(pass);
    if (!passHash) return Refusal(503, "the server is out of memory");
    for (int attempt = 0; attempt < 3; ++attempt) {
        const std::string uuid = Secrets::NewUuid();
        const std::string token = Secrets::NewToken();
        // The account receives the digest alone. The plain token leaves in the reply below and
        // cannot be read back from the database later.
        NewAccount account{uuid, Secrets::TokenDigest(token), name, *gender, std::nullopt, *passHash};
        if (!osName.empty()) account.osName = osName;
        // A false return is taken as a clash of identifiers, so the next turn tries a fresh uuid
        // and token; after three the loop gives up and throws.
        if (_database.Insert(account)) return Success({{"uuid", uuid}, {"token", token}});
    }
    throw std::runtime_error("register: random identifiers keep colliding");
}

// Issues nothing new: it confirms that the token sent belongs to the named account and hands the
// same token back. The account is looked up first, so an unknown uuid answers "failed" rather than
// 401, and a bot is treated as unknown.
RestReply RestService::Login(const Request& request)
{
    const std::optional<Account> account = _database.FindByUuid(FieldOr(request.form, "uuid"));
    if (!account || account->IsBot()) return Failed("no such account");
    const std::optional<Account> owner = TokenOwner(request);
    if (!owner || owner->id != account->id) return Unauthorized();
    // TokenOwner found an owner, so the header is set and long enough to cut.
    const std::string token = request.authorization->substr(TokenPrefix.size());
    return Success({{"token", token}, {"saved_os", account->osName.has_value()}});
}

// The one handler besides Register that works without a token: the uuid and the password stand in
// for it, and success issues a new token.
RestReply RestService::RecoveryToken(const Request& request)
{
    const std::optional<Account> account = _database.FindByUuid(FieldOr(request.form, "uuid"));
    const std::string pass = FieldOr(request.form, "pass");
    // An unknown uuid, a bot, an unusable password and, further down, a wrong password share one
    // text, so the message does not say which part was wrong.
    if (!account || account->IsBot() || !IsValidPassword(pass)) return Failed("the account or the pass is wrong");
    // Each check costs a deliberately slow hash: the try is counted before it.
    const std::string accountKey = std::to_string(account->id);
    if (!_passwords.Admit(accountKey, request.source, _clock())) {
        return Throttled("too many wrong passwords; try again later");
    }
    // A password that was saved but not yet confirmed is accepted too. The pending hash is tried
    // when the confirmed one is absent or does not match, so one counted try can cost two slow
    // verifications.
    const bool matches = (account->confirmedPassHash && Secrets::VerifyPassword(*account->confirmedPassHash, pass)) ||
        (account->pendingPassHash && Secrets::VerifyPassword(*account->pendingPassHash, pass));
    if (!matches) return Failed("the account or the pass is wrong");
    _passwords.Succeeded(accountKey, request.source);
    const std::string token = Secrets::NewToken();
    // TokenOwner searches by digest, so replacing it makes the account's earlier token stop
    // working.
    _database.SetTokenDigest(account->id, Secrets::TokenDigest(token));
    return Success({{"token", token}});
}

RestReply RestService::HaveNeedParam(const Request& request)
{
    RestReply refusal;
    const std::optional<Account> account = ActingAccount(request, refusal);
    if (!account) return refusal;
    // "pass" is true for a confirmed password; a pending one still reads as missing. Gender 1 is a
    // valid value elsewhere but reads as not given here, and 2 and 3 read as given.
    return Success({{"is_save",
                     Json{{"os", account->osName.has_value()},
                          {"pass", account->confirmedPassHash.has_value()},
                          {"avatar", account->avatar.has_value()},
                          {"gender", account->gender == 2 || account->gender == 3}}}});
}

RestReply RestService::SavePassword(const Request& request)
{
    RestReply refusal;
    const std::optional<Account> account = ActingAccount(request, refusal);
    if (!account) return refusal;
    const std::string pass = FieldOr(request.form, "pass");
    if (!IsValidPassword(pass)) return Failed("pass must be 1 to 128 bytes");
    const std::optional<std::string> hash = Secrets::HashPassword(pass);
    if (!hash) return Refusal(503, "the server is out of memory");
    // The first of two steps: the hash is stored as pending, and CorrectPassword later asks the
    // database to confirm it. RecoveryToken accepts it in the meantime.
    _database.SetPendingPassHash(account->id, *hash);
    return Success({{"token", request.authorization->substr(TokenPrefix.size())}});
}

RestReply RestService::CorrectPassword(const Request& request)
{
    RestReply refusal;
    const std::optional<Account> account = ActingAccount(request, refusal);
    if (!account) return refusal;
    // With nothing pending, an account that already has a confirmed password still gets success,
    // so repeating the confirmation does no harm. The call must come first in the condition,
    // because it does the confirming.
    if (!_database.ConfirmPendingPass(account->id) && !account->confirmedPassHash) {
        return Failed("no password to confirm");
    }
    return Success({{"token", request.authorization->substr(TokenPrefix.size())}});
}

RestReply RestService::SaveOsVersion(const Request& request)
{
    RestReply refusal;
    const std::optional<Account> account = ActingAccount(request, refusal);
    if (!account) return refusal;
    const std::string osName = FieldOr(request.form, "os_name");
    if (!IsValidLabel(osName, MaxOsNameBytes)) return Failed("os_name is not a plain label");
    _database.SetOsName(account->id, osName);
    return Success();
}

RestReply RestService::ChangeName(const Request& request)
{
    RestReply refusal;
    const std::optional<Account> account = ActingAccount(request, refusal);
    if (!account) return refusal;
    const std::string name = FieldOr(request.form, "name");
    if (!IsValidPlayerName(name)) return Failed("the name must be 1 to 10 characters, not only blanks");
    _database.SetName(account->id, name);
    return Success({{"name", name}});
}

RestReply RestService::ChangeAvatar(const Request& request)
{
    RestReply refusal;
    const std::optional<Account> account = ActingAccount(request, refusal);
    if (!account) return refusal;
    const std::optional<std::int32_t> avatar = IntField(request.form, "avatar");
    // Avatars are numbered from 1 to _avatarCount inclusive: with a count of 12, both 1 and 12
    // pass while 0 and 13 are refused.
    if (!avatar || *avatar < 1 || *avatar > _avatarCount) return Failed("no such avatar");
    _database.SetAvatar(account->id, *avatar);
    return Success({{"avatar", *avatar}});
}

RestReply RestService::ChangeGender(const Request& request)
{
    RestReply refusal;
    const std::optional<Account> account = ActingAccount(request, refusal);
    if (!account) return refusal;
    const std::optional<std::int32_t> gender = IntField(request.form, "gender");
    if (!gender || *gender < 1 || *gender > 3) return Failed("gender must be 1, 2 or 3");
    _database.SetGender(account->id, *gender);
    return Success({{"gender", *gender}});
}

RestReply RestService::Status(const Request& request)
{
    // A valid token is enough here: its owner may ask about another account, unlike in the
    // handlers that use ActingAccount.
    if (!TokenOwner(request)) return Unauthorized();
    const std::optional<Account> account = _database.FindByUuid(FieldOr(request.form, "uuid"));
    if (!account) return Failed("no such account");
    // "profile" and "rate" carry the same object, so a change to ProfileJson shows up under both.
    return Success({{"data",
                     Json{{"uuid", account->uuid},
                          {"name", account->name},
                          {"profile", ProfileJson(*account)},
                          {"rate", ProfileJson(*account)}}}});
}

// Either player of the game may post it, so the token is matched against both uuids. The checks
// run from identity to fields to repeats to throttles, and the game is stored last.
RestReply RestService::SaveResult(const Request& request)
{
    const std::optional<Account> owner = TokenOwner(request);
    const std::string blackUuid = FieldOr(request.form, "black");
    const std::string whiteUuid = FieldOr(request.form, "white");
    if (!owner || (owner->uuid != blackUuid && owner->uuid != whiteUuid)) return Unauthorized();
    if (blackUuid == whiteUuid) return Failed("black and white are the same player");
    const std::optional<Account> black = _database.FindByUuid(blackUuid);
    const std::optional<Account> white = _database.FindByUuid(whiteUuid);
    if (!black || !white) return Failed("no such account");
    const std::optional<std::int32_t> result = IntField(request.form, "result");
    if (!result || *result < 1 || *result > 3) return Failed("result must be 1, 2 or 3");
    const std::string record = FieldOr(request.form, "record");
    if (!IsWellFormedMoveString(record)) return Failed("record is not a move string");
    // Stays nullopt when no id was sent. Such an upload cannot be recognised as a repeat and goes
    // through the throttles each time.
    std::optional<std::string> gameId;
    if (const std::string* id = request.form.Find("game_id")) {
        if (!IsValidGameId(*id)) return Failed("game_id must be 1 to 64 letters, digits, '-' or '_'");
        gameId = *id;
        // A repeat of a stored game (a retry, or the other phone's own upload of the match) is
        // answered with the result kept the first time, whatever the throttle says.
        if (const std::optional<GameUnderId> stored = _database.FindGame(*gameId)) {
            // The colours must match as well: the same two players with black and white swapped
            // count as another game.
            if (stored->blackId == black->id && stored->whiteId == white->id) return KeptResult(*stored);
            return Failed("game_id names another game");
        }
    }
    const std::int64_t now = _clock();
    // Putting the smaller id first gives both colour orders one key: accounts 7 and 3 make "3:7"
    // either way. The colon keeps 1 and 23 apart from 12 and 3.
    const std::string pair =
        std::to_string(std::min(black->id, white->id)) + ":" + std::to_string(std::max(black->id, white->id));
    if (!Admits(_resultsPerPair, pair, now)) return Throttled("too many results for these players; try again later");
    // The account the token does not belong to, whichever colour it played.
    const Account& opponent = owner->id == black->id ? *white : *black;
    // A bot is tested first, so games against it never charge this window. When this cap refuses,
    // the place taken in the pair's window above stays spent.
    if (!opponent.IsBot() && !Admits(_resultsAgainstPlayer, std::to_string(opponent.id), now)) {
        return Throttled("too many results against this player; try again later");
    }
    switch (_database.SaveResult(black->id, white->id, record, *result, now, gameId)) {
    case SaveOutcome::Saved: return KeptResult({black->id, white->id, record, *result});
    // Another upload of the same id was stored in between.
    case SaveOutcome::Repeated:
        // The stored game is read again so that the reply shows the result that was kept, not the
        // one in this upload. If it is not found, the code falls through to the refusal below.
        if (const std::optional<GameUnderId> stored = _database.FindGame(*gameId)) return KeptResult(*stored);
        break;
    case SaveOutcome::IdTaken: break;
    }
    return Failed("game_id names another game");
}

RestReply RestService::GetRecords(const Request& request)
{
    RestReply refusal;
    const std::optional<Account> account = ActingAccount(request, refusal);
    if (!account) return refusal;
    const std::optional<std::int32_t> limit = IntField(request.form, "limit");
    const std::optional<std::int32_t> begin = IntField(request.form, "begin_index");
    // A limit of 0 is allowed. The upper bound keeps one reply, which is built whole in memory,
    // from growing with the account's history.
    if (!limit || *limit < 0 || *limit > MaxListLength) return Failed("limit must be 0 to 1000");
    if (!begin || *begin < 0) return Failed("begin_index must not be negative");
    Json records = Json::array();
    for (const PlayerGame& game : _database.GamesOf(account->id, *begin, *limit)) {
        // The client's colour code is 2 for black and 1 for white.
        records.push_back(Json{{"my_color", game.playedBlack ? 2 : 1},
                               {"other_uuid", game.otherUuid},
                               {"other_name", game.otherName},
                               {"record_text", game.record},
                               {"datetime", LocalDateTime(game.savedAt)}});
    }
    return Success({{"records", std::move(records)}});
}

RestReply RestService::CountRecords(const Request& request)
{
    RestReply refusal;
    const std::optional<Account> account = ActingAccount(request, refusal);
    if (!account) return refusal;
    return Success({{"record_count", _database.CountGamesOf(account->id)}});
}

RestReply RestService::GetRanking(const Request& request)
{
    // Being known is enough: for type 1 the "uuid" names the account to centre on, which need not
    // be the token's owner.
    if (!TokenOwner(request)) return Unauthorized();
    const std::optional<std::int32_t> type = IntField(request.form, "type");
    const std::optional<std::int32_t> range = IntField(request.form, "range");
    if (!type || (*type != 0 && *type != 1)) return Failed("type must be 0 or 1");
    if (!range || *range < 0 || *range > MaxListLength) return Failed("range must be 0 to 1000");

    std::vector<RankGroup> groups;
    // Type 0 asks for the top of the table and ignores "uuid"; type 1 asks for the surroundings of
    // that account and fails when it is not ranked.
    if (*type == 0) {
        groups = _ranking.Top(*range);
    } else {
        std::optional<std::vector<RankGroup>> around = _ranking.Around(FieldOr(request.form, "uuid"), *range);
        if (!around) return Failed("no such ranked account");
        groups = std::move(*around);
    }
    return Success({{"data", Json{{"ranks", RanksJson(groups)}}}});
}

}  // namespace server
