/*
 * Keeps opened URLs in call order, logging each, and guards the screen size.
 */
#include "platform/runtime/AppInfo.hpp"

#include <stdexcept>

#include "platform/log/Log.hpp"

namespace platform {

void AppInfo::openUrl(const std::string& url)
{
    openedUrls_.push_back(url);
    log_->info("OpenURL: " + url);
}

void AppInfo::setScreenSize(int width, int height)
{
    // Both sides are checked before either is stored, so a rejected size leaves the old one.
    if (width <= 0 || height <= 0) throw std::invalid_argument("screen size must be positive");
    screenWidth_ = width;
    screenHeight_ = height;
}

}  // namespace platform
