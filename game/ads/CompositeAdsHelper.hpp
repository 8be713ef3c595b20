#pragma once
// Several ads shown as one, in order: a game's banner followed by its
// interstitial. Show() stops at the first member that could not show.

#include "game/ads/IAdsHelper.hpp"

#include <memory>
#include <vector>

namespace MobileAdsSupport {

class CompositeAdsHelper final : public IAdsHelper {
public:
    explicit CompositeAdsHelper(std::vector<std::shared_ptr<IAdsHelper>> manageAds);

    void Prepare() override;
    bool Show() override;
    void Destroy() override;

private:
    std::vector<std::shared_ptr<IAdsHelper>> _manageAds;
};

}  // namespace MobileAdsSupport
