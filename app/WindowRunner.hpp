#pragma once
// The app in its desktop window at 60 frames a second until the player closes it, a
// termination signal comes or the window is gone; a frame like the last one is not drawn again.
namespace app {

class AppPhone;

// The exit code: 0 after an orderly quit (also when the window was lost), 1 when no window
// could be opened.
int runWindow(AppPhone& phone, const char* startScene);

}  // namespace app
