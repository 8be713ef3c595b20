#pragma once

// The REST actions under "/v1/", free of HTTP plumbing: a decoded form and the Authorization
// header in, a status code and a JSON body out. The api key is checked first (403); actions
// that act for an account need a token of that very account (401 otherwise); every handled
// request then answers 200 with "success" or "failed", and a refusal stores nothing.
//
// Throttles (HTTP 429 with "failed", nothing stored, nothing checked), each a count per
// minute of RestThrottles (0: no cap) but the first:
//  - "users/recovery_token": tries per guesser, as PasswordThrottle says;
//  - "users/register": accounts made from one source, and from all sources;
//  - "result/save": results of one pair of accounts (either colour), and results against one
//    account posted by its opponents (the bot's excepted: everyone plays it).
// "result/save" takes an optional "game_id" (1 to 64 letters, digits, '-' or '_'): a game
// already stored under that id by the same players is answered with the same success and
// stored again never.

#include "server/FormBody.hpp"
#include "server/PasswordThrottle.hpp"
#include "server/RankingReader.hpp"
#include "server/RateWindow.hpp"
#include "server/ServerDatabase.hpp"
#include "server/ServerSettings.hpp"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace server {

struct RestReply {
    int httpStatus = 200;
    std::string body;
    std::string contentType = "application/json; charset=utf-8";
};

class RestService {
public:
    using Clock = std::function<std::int64_t()>;  // seconds since the epoch

    static constexpr std::size_t MaxGameIdBytes = 64;

    RestService(ServerDatabase& database, RankingReader& ranking, std::string apiKey, int avatarCount,
                const RestThrottles& throttles, Clock clock = {});

    // Every action path, without the leading "/v1/".
    static const std::vector<std::string>& Actions();
    static bool IsAction(std::string_view action);

    bool HasValidApiKey(const FormBody& form) const;

    // authorization: the header's value, or nullopt when it was not sent; source: the client's
    // address, which the throttles count by.
    RestReply Handle(const std::string& action, const FormBody& form, const std::optional<std::string>& authorization,
                     const std::string& source);

    static RestReply Refusal(int httpStatus, const std::string& error);

    // Forgets every throttle's history (with the accounts, on a test reset).
    void ClearThrottles();

private:
    struct Request {
        const FormBody& form;
        const std::optional<std::string>& authorization;
        const std::string& source;
    };
    using Handler = RestReply (RestService::*)(const Request&);

    static const std::map<std::string, Handler, std::less<>>& HandlerTable();

    std::optional<Account> TokenOwner(const Request& request);
    // The account named by the form's "uuid", when the token belongs to it; else refusal is set.
    std::optional<Account> ActingAccount(const Request& request, RestReply& refusal);

    RestReply Register(const Request& request);
    RestReply Login(const Request& request);
    RestReply RecoveryToken(const Request& request);
    RestReply HaveNeedParam(const Request& request);
    RestReply SavePassword(const Request& request);
    RestReply CorrectPassword(const Request& request);
    RestReply SaveOsVersion(const Request& request);
    RestReply ChangeName(const Request& request);
    RestReply ChangeAvatar(const Request& request);
    RestReply ChangeGender(const Request& request);
    RestReply Status(const Request& request);
    RestReply SaveResult(const Request& request);
    RestReply GetRecords(const Request& request);
    RestReply CountRecords(const Request& request);
    RestReply GetRanking(const Request& request);

    ServerDatabase& _database;
    RankingReader& _ranking;
    std::string _apiKey;
    int _avatarCount;
    Clock _clock;
    PasswordThrottle _passwords;
    std::optional<RateWindow> _resultsPerPair;
    std::optional<RateWindow> _resultsAgainstPlayer;
    std::optional<RateWindow> _registrationsPerSource;
    std::optional<RateWindow> _registrationsInAll;
};

}  // namespace server
