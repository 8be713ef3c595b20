/*
 * Fills the account reply records from parsed JSON. DecodeReply creates a fresh record and calls
 * the overload for its type; replies derived from ReceiveStatus read that shared part first, then
 * their own fields.
 */
#include "foundation/net/AccountReceiveData.hpp"

namespace Network::Api {

using platform::json::Json;
using platform::json::readField;

void readJson(const Json& in, SignUpReceiveData& out)
{
    // The cast selects the ReceiveStatus overload. Without it the call would match this same
    // function again and recurse without end; the other replies below cast for the same reason.
    readJson(in, static_cast<ReceiveStatus&>(out));
    readField(in, "uuid", out.uuid);
    readField(in, "token", out.token);
}

void readJson(const Json& in, LoginReceiveData& out)
{
    readJson(in, static_cast<ReceiveStatus&>(out));
    readField(in, "token", out.token);
    readField(in, "saved_os", out.saved_os);
}

void readJson(const Json& in, TokenReceiveData& out)
{
    readJson(in, static_cast<ReceiveStatus&>(out));
    readField(in, "token", out.token);
}

void readJson(const Json& in, ChangeNameReceiveData& out)
{
    readJson(in, static_cast<ReceiveStatus&>(out));
    readField(in, "name", out.name);
}

void readJson(const Json& in, ChangeAvatarReceiveData& out)
{
    readJson(in, static_cast<ReceiveStatus&>(out));
    readField(in, "avatar", out.avatar);
}

void readJson(const Json& in, ChangeGenderReceiveData& out)
{
    readJson(in, static_cast<ReceiveStatus&>(out));
    readField(in, "gender", out.gender);
}

// Save is a nested object and doesn't derive from ReceiveStatus, so no status is read here.
void readJson(const Json& in, CheckParameterReceiveData::Save& out)
{
    readField(in, "os", out.os);
    readField(in, "pass", out.pass);
    readField(in, "avatar", out.avatar);
    readField(in, "gender", out.gender);
}

void readJson(const Json& in, CheckParameterReceiveData& out)
{
    readJson(in, static_cast<ReceiveStatus&>(out));
    readField(in, "is_save", out.is_save);
}

}  // namespace Network::Api
