#pragma once
// Facts about the app and device that game code reads, and requests it makes of the
// OS. Requests are recorded (and logged) so tests can assert on them; the window
// build may act on them. Main thread.
#include <string>
#include <vector>

namespace platform {

class Log;

class AppInfo {
public:
    explicit AppInfo(Log& log) : log_(&log) {}

    const std::string& version() const { return version_; }
    void setVersion(std::string version) { version_ = std::move(version); }
    const std::string& identifier() const { return identifier_; }
    void setIdentifier(std::string identifier) { identifier_ = std::move(identifier); }

    bool internetReachable() const { return internetReachable_; }
    void setInternetReachable(bool reachable) { internetReachable_ = reachable; }

    // Recorded and logged as "OpenURL: <url>".
    void openUrl(const std::string& url);
    const std::vector<std::string>& openedUrls() const { return openedUrls_; }

    // Screen size in pixels (never 0) and the camera's orthographic size.
    int screenWidth() const { return screenWidth_; }
    int screenHeight() const { return screenHeight_; }
    void setScreenSize(int width, int height);  // throws std::invalid_argument unless both > 0
    float orthographicSize() const { return orthographicSize_; }
    void setOrthographicSize(float size) { orthographicSize_ = size; }

private:
    Log* log_;
    std::string version_ = OSTREL_VERSION;  // the CMake project's version
    std::string identifier_ = "org.ostrel.reversi";
    bool internetReachable_ = true;
    std::vector<std::string> openedUrls_;
    int screenWidth_ = 1080;
    int screenHeight_ = 1920;
    float orthographicSize_ = 5.0f;
};

}  // namespace platform
