#pragma once
// Turns SDL events into the phone's input: the left mouse button and touches are the
// pointer (window coordinates mapped onto the canvas through the same fit the
// drawing uses), the wheel scrolls, typed and IME pre-edit text go to the focused
// input field, Backspace and Enter edit it, Escape is the phone's back key. Window
// events become app events for the loop: minimise pauses, restore resumes, closing
// quits.
#include "platform/ui/Geometry.hpp"

union SDL_Event;

namespace platform {
class AppContext;
}

namespace platform::render {

enum class AppEvent { None, Quit, Pause, Resume };

class InputMapper {
public:
    explicit InputMapper(AppContext& context) : _context(&context) {}

    // The window's size in the coordinates of its mouse events.
    void setWindowSize(int width, int height);
    AppEvent handle(const SDL_Event& event);
    // Text input (and the IME, its candidates under the field) on while an input field
    // has the focus.
    void syncTextInput();

    Vector2 toCanvas(float windowX, float windowY) const;

private:
    AppContext* _context;
    int _width = 540;
    int _height = 960;
    Vector2 _lastPointer;
    bool _textInput = false;
};

}  // namespace platform::render
