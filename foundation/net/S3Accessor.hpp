#pragma once
// The maintenance-state file on public object storage, and the dotted version
// comparison the app-state check runs on it. Each call fetches the file again.
#include <optional>
#include <string>

#include "platform/json/Json.hpp"
#include "platform/task/CancellationToken.hpp"
#include "platform/task/Task.hpp"

namespace Network::Api {

class S3Accessor {
public:
    struct S3Response {
        bool isMaintenance = false;
        std::string title;
        std::string message;
        std::string ios_latest_version;
        std::string android_latest_version;
    };

    // The current phone's storage base ("storage.base_url") +
    // "/games/ostrel/MaintenanceState.json".
    static std::string ServerStateCheckS3FileUrl();

    // The file's record; none (with the warning "S3 Access Error.") when it could not be
    // read, none for an empty body or when ct was cancelled by the time the answer came.
    // A cancelled wait raises OperationCanceledException; a body that is not a JSON
    // object raises platform::json::JsonFormatError.
    static platform::Task<std::optional<S3Response>> GetS3Response(platform::CancellationToken ct);

    // True when latestVersion is newer than checkTargetVersion, part by part as numbers.
    // ArgumentNullError for a null argument; ArgumentError when the part counts differ or
    // a part is not a 32-bit decimal integer (an optional sign, then digits).
    static bool IsUpdatedVersion(const std::optional<std::string>& checkTargetVersion,
                                 const std::optional<std::string>& latestVersion);
};

void readJson(const platform::json::Json& in, S3Accessor::S3Response& out);

}  // namespace Network::Api
