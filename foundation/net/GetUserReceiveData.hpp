#pragma once
// The reply of "users/status": a player's name and statistics, the numbers as JSON
// strings. GetProfile reads the "profile" object when it has a "win", else the "rate"
// object.
#include <optional>
#include <string>

#include "foundation/UserData.hpp"
#include "foundation/net/ReceiveStatus.hpp"

namespace Network::Api {

struct GetUserReceiveData : ReceiveStatus {
    struct UserData {
        struct Profile {
            std::optional<std::string> win;
            std::optional<std::string> lose;
            std::optional<std::string> even;
            std::optional<std::string> rate;
        };

        std::optional<std::string> uuid;
        std::string name;
        std::optional<Profile> profile;
        std::optional<Profile> rate;

        // A missing or malformed number (or neither object) raises FormatError; a rating
        // that is not finite too. AvatarId is -1: the reply carries no avatar.
        ::UserData::Profile GetProfile() const;
        // uuid = the reply's, else overrideUuid (else empty); raises as GetProfile does.
        ::UserData ConvertToUserData(const std::optional<std::string>& overrideUuid) const;
    };

    std::optional<UserData> data;
};

void readJson(const platform::json::Json& in, GetUserReceiveData::UserData::Profile& out);
void readJson(const platform::json::Json& in, GetUserReceiveData::UserData& out);
void readJson(const platform::json::Json& in, GetUserReceiveData& out);

}  // namespace Network::Api
