/*
 * Creates the phone's banner, stores its holder in the context's slots and switches the banner's
 * visibility. Create needs a current app context. Instance does not: it gives null without one, as
 * it does before Create, so callers must check the result.
 */
#include "game/ads/RectangleAdsControlSingleton.hpp"

#include "game/ads/AdUnitId.hpp"
#include "platform/runtime/AppContext.hpp"
#include "platform/services/PhoneServices.hpp"

namespace MobileAdsSupport {

RectangleAdsControlSingleton& RectangleAdsControlSingleton::Create()
{
    auto& context = platform::AppContext::current();
    auto banner = platform::PhoneServices::of(context).ads().createBanner(
        AdUnitId::BannerId(), platform::AdSize::mediumRectangle(), platform::AdPosition::Bottom);
    auto& holder = context.slots().emplace<RectangleAdsControlSingleton>(std::move(banner));
    holder._bannerView->load();
    // Hidden straight after the load is started, so the banner stays out of sight until someone
    // calls Show.
    holder._bannerView->hide();
    context.log().info("レクタングル広告 準備完了");
    return holder;
}

RectangleAdsControlSingleton* RectangleAdsControlSingleton::Instance()
{
    auto* context = platform::AppContext::tryCurrent();
    return context ? context->slots().find<RectangleAdsControlSingleton>() : nullptr;
}

RectangleAdsControlSingleton::RectangleAdsControlSingleton(std::shared_ptr<platform::BannerAd> bannerView)
    : _bannerView(std::move(bannerView))
{}

// A replaced holder takes its banner with it, so no orphan stays on screen.
RectangleAdsControlSingleton::~RectangleAdsControlSingleton()
{
    // The constructor accepts a null banner, so this and the other methods check for one.
    if (_bannerView) _bannerView->destroy();
}

void RectangleAdsControlSingleton::Show()
{
    if (_bannerView) _bannerView->show();
}

void RectangleAdsControlSingleton::Hide()
{
    if (_bannerView) _bannerView->hide();
}

}  // namespace MobileAdsSupport
