#pragma once
// The app in its desktop window at 60 frames a second until the player closes it.
namespace app {

class AppPhone;

// The exit code: 0 after an orderly quit, 1 when no window could be opened.
int runWindow(AppPhone& phone, const char* startScene);

}  // namespace app
