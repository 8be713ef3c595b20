// The REST server's replies, as the client reads them into its reply records.
#include "foundation/net/AccountReceiveData.hpp"
#include "foundation/net/GetUserReceiveData.hpp"
#include "foundation/net/RankingReceiveData.hpp"
#include "foundation/net/RecordReceiveData.hpp"
#include "platform/json/Json.hpp"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace {

// The readJson overload is found through the namespace of T at instantiation, so each reply type
// needs its overload declared beside it. Nothing is caught here: an exception while reading a
// field fails the run.
template <class T>
void decode(const platform::json::Json& reply)
{
    T record{};
    readJson(reply, record);
    (void)record.IsSucceed();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace Network::Api;
    const std::optional<platform::json::Json> reply =
        platform::json::tryParse(std::string_view(reinterpret_cast<const char*>(data), size));
    // Text that is not JSON gives an empty optional instead of an exception, and the reply readers
    // expect an object, so both cases stop here.
    if (!reply || !reply->is_object()) return 0;
    // The same object is read into each type whatever its shape, so a reader regularly meets
    // fields that are absent or of an unexpected kind. A new reply type needs its own line here to
    // be covered.
    decode<ReceiveStatus>(*reply);
    decode<SignUpReceiveData>(*reply);
    decode<LoginReceiveData>(*reply);
    decode<TokenReceiveData>(*reply);
    decode<ChangeNameReceiveData>(*reply);
    decode<ChangeAvatarReceiveData>(*reply);
    decode<ChangeGenderReceiveData>(*reply);
    decode<CheckParameterReceiveData>(*reply);
    decode<GetUserReceiveData>(*reply);
    decode<RankingReceiveData>(*reply);
    decode<GetRecordsReceiveData>(*reply);
    decode<CountRecordsReceiveData>(*reply);
    return 0;
}
