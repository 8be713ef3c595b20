#pragma once
#include "foundation/net/ICertificateApiAccess.hpp"
#include "foundation/net/IRankingApiAccess.hpp"
#include "foundation/net/IRecordApiAccess.hpp"
#include "foundation/net/IResultApiAccess.hpp"
#include "foundation/net/IUserApiAccess.hpp"

namespace Network::Api {

// Everything the app asks of the REST server, behind one object.
class IOstrelApiAccess : public IUserApiAccess,
                         public IResultApiAccess,
                         public IRecordApiAccess,
                         public IRankingApiAccess,
                         public ICertificateApiAccess {};

}  // namespace Network::Api
