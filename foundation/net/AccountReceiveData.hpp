/*
 * Defines the typed records that account replies decode into, with the readJson overloads that
 * fill them. The records extend ReceiveStatus, so status and payload travel together.
 */
#pragma once
// Replies of the account requests.
#include <cstdint>
#include <optional>
#include <string>

#include "foundation/net/ReceiveStatus.hpp"

namespace Network::Api {

struct SignUpReceiveData : ReceiveStatus {
    std::string uuid;
    std::string token;
};

struct LoginReceiveData : ReceiveStatus {
    std::string token;
    bool saved_os = false;
};

// The login flow uses this for token recovery: the token read here is sent with the next login
// attempt.
struct TokenReceiveData : ReceiveStatus {
    std::string token;
};

struct ChangeNameReceiveData : ReceiveStatus {
    std::string name;  // the name the server accepted
};

struct ChangeAvatarReceiveData : ReceiveStatus {
    // Starts at 0, so a 0 here can't by itself tell a server value from a field that was not
    // written.
    std::int32_t avatar = 0;
};

struct ChangeGenderReceiveData : ReceiveStatus {
    std::int32_t gender = 0;
};

struct CheckParameterReceiveData : ReceiveStatus {
    // True where the server already holds that value for the account.
    struct Save {
        bool os = false;
        bool pass = false;
        bool avatar = false;
        bool gender = false;
    };
    // Optional, so that a missing object can be told from one whose four flags are false.
    std::optional<Save> is_save;
};

// These overloads share the records' namespace, which lets the DecodeReply template find them
// through argument-dependent lookup.
void readJson(const platform::json::Json& in, SignUpReceiveData& out);
void readJson(const platform::json::Json& in, LoginReceiveData& out);
void readJson(const platform::json::Json& in, TokenReceiveData& out);
void readJson(const platform::json::Json& in, ChangeNameReceiveData& out);
void readJson(const platform::json::Json& in, ChangeAvatarReceiveData& out);
void readJson(const platform::json::Json& in, ChangeGenderReceiveData& out);
void readJson(const platform::json::Json& in, CheckParameterReceiveData::Save& out);
void readJson(const platform::json::Json& in, CheckParameterReceiveData& out);

}  // namespace Network::Api
