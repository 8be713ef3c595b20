#pragma once
// The title's opening sequence, run on every visit: practice progress, a login with the
// stored credentials, the re-send of unsent results, and the thank-you after an update.
#include <memory>
#include <string>

#include "foundation/net/ICertificateApiAccess.hpp"
#include "foundation/net/IUserApiAccess.hpp"
#include "platform/runtime/Component.hpp"
#include "platform/task/CancellationToken.hpp"
#include "platform/task/Task.hpp"

namespace Top {

class TopProcess : public platform::Component {
public:
    static constexpr int LoginTryCount = 2;
    static constexpr const char* LoginFailedNotice = "サーバとの接続に失敗しました。";

    // -1, 0 or 1, part by part as numbers; missing parts count as 0. FormatError for a
    // part that is not a decimal integer.
    static int CompareVersion(const std::string& version_a, const std::string& version_b);

    // Fetches the profile, opens my page and hands the profile over (a notice while my
    // page is not part of the app).
    platform::Task<void> GoToMyPage(platform::CancellationToken ct);

protected:
    void onCreate() override;

private:
    platform::Task<void> Initialize(platform::CancellationToken ct);
    platform::Task<bool> LogIn(platform::CancellationToken ct);
    platform::Task<void> RequestReviewIfNeeded(platform::CancellationToken ct);
    bool IsFirstLaunch() const;
    bool IsFirstLaunchAfterUpdate() const;

    std::shared_ptr<Network::Api::IUserApiAccess> _userApi;
    std::shared_ptr<Network::Api::ICertificateApiAccess> _certificateApi;
};

}  // namespace Top
