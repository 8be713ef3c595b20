// The maintenance-state file the app fetches before play: its record, and the
// version comparison run on the versions it names.
#include "foundation/ArgumentErrors.hpp"
#include "foundation/net/S3Accessor.hpp"
#include "platform/json/Json.hpp"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

using Network::Api::S3Accessor;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    try {
        const platform::json::Json parsed =
            platform::json::parse(std::string_view(reinterpret_cast<const char*>(data), size));
        // GetS3Response raises an error for such input; here it is simply of no interest.
        if (!parsed.is_object()) return 0;
        S3Accessor::S3Response state;
        readJson(parsed, state);
        // The two versions serve as an arbitrary pair, compared both ways round. Plain strings
        // become filled optionals, so the null-argument error cannot arise, while malformed parts
        // or unequal part counts raise ArgumentError and end the run quietly.
        const bool newer = S3Accessor::IsUpdatedVersion(state.ios_latest_version, state.android_latest_version);
        const bool older = S3Accessor::IsUpdatedVersion(state.android_latest_version, state.ios_latest_version);
        if (newer && older) std::abort();
        // A version is never newer than itself. With equal strings the loop runs through all the
        // parts and must fall out at the end with false.
        if (S3Accessor::IsUpdatedVersion(state.ios_latest_version, state.ios_latest_version)) std::abort();
    } catch (const platform::json::JsonFormatError&) {
    } catch (const ArgumentError&) {}
    return 0;
}
