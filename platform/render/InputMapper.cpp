/*
 * Translates one SDL event at a time into a pointer, wheel, text or key call on the context's
 * PointerInput, and returns an app event only for quit, pause and resume. Pointer positions pass
 * through toCanvas, which depends on the window size, so that must be current before mouse events
 * are handled. The last position is kept for wheel events. syncTextInput works apart from events:
 * it follows the focused field and is meant to be called repeatedly.
 */
#include "platform/render/InputMapper.hpp"

#include <SDL.h>

#include "platform/ui/CanvasFit.hpp"
#include "platform/ui/InputField.hpp"
#include "platform/ui/PointerInput.hpp"
#include "platform/ui/RectTransform.hpp"

namespace platform::render {

void InputMapper::setWindowSize(int width, int height)
{
    _width = width;
    _height = height;
}

Vector2 InputMapper::toCanvas(float windowX, float windowY) const
{
    return windowToCanvas(fitCanvas(_width, _height), windowX, windowY);
}

AppEvent InputMapper::handle(const SDL_Event& event)
{
    auto& input = PointerInput::of(*_context);
    switch (event.type) {
    case SDL_QUIT: return AppEvent::Quit;
    case SDL_APP_WILLENTERBACKGROUND: return AppEvent::Pause;
    case SDL_APP_DIDENTERFOREGROUND: return AppEvent::Resume;
    case SDL_WINDOWEVENT:
        switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE: return AppEvent::Quit;
        case SDL_WINDOWEVENT_MINIMIZED: return AppEvent::Pause;
        case SDL_WINDOWEVENT_RESTORED: return AppEvent::Resume;
        // Later pointer events are mapped with the new size; the stored pointer keeps its old
        // canvas position until the mouse next moves or clicks.
        case SDL_WINDOWEVENT_SIZE_CHANGED: setWindowSize(event.window.data1, event.window.data2); break;
        default: break;
        }
        return AppEvent::None;
    case SDL_MOUSEBUTTONDOWN:
        if (event.button.button == SDL_BUTTON_LEFT) {
            _lastPointer = toCanvas(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
            input.pointerDown(_lastPointer);
        }
        return AppEvent::None;
    case SDL_MOUSEMOTION:
        // Tracked even with no button held, because the wheel scrolls at this position. Only a
        // drag with the left button is passed on as a move.
        _lastPointer = toCanvas(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y));
        if ((event.motion.state & SDL_BUTTON_LMASK) != 0) input.pointerMove(_lastPointer);
        return AppEvent::None;
    case SDL_MOUSEBUTTONUP:
        if (event.button.button == SDL_BUTTON_LEFT) {
            _lastPointer = toCanvas(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
            input.pointerUp(_lastPointer);
        }
        return AppEvent::None;
    case SDL_MOUSEWHEEL: {
        // The precise value carries fractions of a notch; when it is zero, the whole-number one is
        // used. A flipped device reports the opposite sign, so 0.5 becomes -0.5.
        const float notches = event.wheel.preciseY != 0.0f ? event.wheel.preciseY : static_cast<float>(event.wheel.y);
        const float direction = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
        input.wheel(_lastPointer, notches * direction);
        return AppEvent::None;
    }
    case SDL_TEXTINPUT: input.textInput(event.text.text); return AppEvent::None;
    case SDL_TEXTEDITING: input.composition(event.edit.text); return AppEvent::None;
    case SDL_KEYDOWN:
        switch (event.key.keysym.sym) {
        case SDLK_ESCAPE:
        // SDLK_AC_BACK is the back button of Android devices.
        case SDLK_AC_BACK: input.backKey(); break;
        case SDLK_BACKSPACE: input.backspace(); break;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: input.submit(); break;
        default: break;
        }
        return AppEvent::None;
    default: return AppEvent::None;
    }
}

void InputMapper::syncTextInput()
{
    InputField* field = PointerInput::of(*_context).focused();
    const bool want = field != nullptr;
    if (want) {
        // The IME's candidate window opens just under the field.
        const Viewport fit = fitCanvas(_width, _height);
        // Both corners are mapped to window coordinates and the size taken from their difference,
        // so the canvas scale is included. This runs on every call with a focused field, so the
        // area follows a field that moves or a window that is resized.
        const Rect r = worldRectOf(field->sceneObject());
        const Vector2 topLeft = canvasToWindow(fit, r.x, r.y);
        const Vector2 bottomRight = canvasToWindow(fit, r.right(), r.bottom());
        SDL_Rect area{static_cast<int>(topLeft.x), static_cast<int>(topLeft.y),
                      static_cast<int>(bottomRight.x - topLeft.x), static_cast<int>(bottomRight.y - topLeft.y)};
        SDL_SetTextInputRect(&area);
    }
    // SDL is told only about changes. Moving the focus from one field to another updates the
    // rectangle above but does not restart text input.
    if (want == _textInput) return;
    _textInput = want;
    if (want) {
        SDL_StartTextInput();
    } else {
        SDL_StopTextInput();
    }
}

}  // namespace platform::render
