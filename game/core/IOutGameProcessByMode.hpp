#pragma once
// What a finished game leaves behind, by mode: the ads of its result screen,
// the local work (practice progress), the server work (the result upload)
// and the hand-over to the result presenter. Made once per game scene.

#include "game/ads/IAdsHelper.hpp"
#include "platform/task/CancellationToken.hpp"
#include "platform/task/Task.hpp"

#include <memory>

namespace Result {
class ResultPresenter;
}

namespace GameMain::GameProcess::OutGame {

class IOutGameProcessByMode {
public:
    virtual ~IOutGameProcessByMode() = default;
    // The ads for the coming result screen (counts the game toward the interstitial).
    virtual std::shared_ptr<MobileAdsSupport::IAdsHelper> SetUpAds() = 0;
    // True when the game may go on to the result screen.
    virtual platform::Task<bool> ServerSendProcess(bool isMasterClient, platform::CancellationToken token) = 0;
    virtual void LocalProcess() = 0;
    virtual void ApplyResult(Result::ResultPresenter* resultPresenter) = 0;
};

}  // namespace GameMain::GameProcess::OutGame
