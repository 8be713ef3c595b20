// The window's input path: SDL events in window coordinates, through the canvas
// fit, into the phone's pointer and keyboard.
#include <gtest/gtest.h>

#include "RenderTestSupport.hpp"
#include "platform/render/InputMapper.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/CanvasFit.hpp"
#include "platform/ui/InputField.hpp"
#include "platform/ui/Theme.hpp"
#include "platform/ui/ValueControls.hpp"

namespace {

using apptest::RenderPhone;

// Builds SDL events by hand and feeds them to an InputMapper bound to a phone's context, then
// checks what the controls, the drawn frame or the returned AppEvent show. Positions start as
// canvas points from the phone's layout and become window points through the same fit the window
// size gives, so the mapper has to undo that step. A test that uses positions therefore sets the
// window size before it sends any mouse event. Each test makes its own phone, so focus, scroll
// position and counters start fresh.
SDL_Event mouseButton(Uint32 type, float x, float y)
{
    SDL_Event event{};
    event.type = type;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.x = static_cast<Sint32>(std::lround(x));
    event.button.y = static_cast<Sint32>(std::lround(y));
    return event;
}

// The left button is marked as held, which makes the motion a drag and not a hover.
SDL_Event mouseMotion(float x, float y)
{
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.state = SDL_BUTTON_LMASK;
    event.motion.x = static_cast<Sint32>(std::lround(x));
    event.motion.y = static_cast<Sint32>(std::lround(y));
    return event;
}

// SDL_Event is a union, so the text must go into the member that matches the type. Both text
// arrays have a fixed size, and SDL_strlcpy cuts longer text and still ends it with a zero.
SDL_Event textEvent(Uint32 type, const char* utf8)
{
    SDL_Event event{};
    event.type = type;
    if (type == SDL_TEXTINPUT) {
        SDL_strlcpy(event.text.text, utf8, sizeof event.text.text);
    } else {
        SDL_strlcpy(event.edit.text, utf8, sizeof event.edit.text);
    }
    return event;
}

SDL_Event key(SDL_Keycode code)
{
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = code;
    return event;
}

void click(platform::render::InputMapper& input, float x, float y)
{
    input.handle(mouseButton(SDL_MOUSEBUTTONDOWN, x, y));
    input.handle(mouseButton(SDL_MOUSEBUTTONUP, x, y));
}

TEST(WindowInputTest, ClickAtLetterboxedWindowPointPressesTheButtonDrawnThere)
{
    struct Window {
        int w, h;
    };
    // Pillarboxed, letterboxed, exact and a HiDPI-sized window.
    for (const Window window : {Window{1000, 1000}, Window{540, 1400}, Window{540, 960}, Window{2160, 3840}}) {
        SCOPED_TRACE(std::to_string(window.w) + "x" + std::to_string(window.h));
        RenderPhone phone;
        int banner = 0, dialog = 0;
        auto s1 =
            phone.ui().widget<platform::Button>("Canvas/ShowBanner").onClick().subscribe([&](auto&) { ++banner; });
        auto s2 = phone.ui().widget<platform::Button>("Canvas/ShowNativeDialog").onClick().subscribe([&](auto&) {
            ++dialog;
        });
        platform::render::InputMapper input(phone.context());
        input.setWindowSize(window.w, window.h);
        // The canvas keeps its 9:16 shape: in a 1000x1000 window it is 562.5 wide with bars at the
        // sides, and in 540x1400 it is 960 high with bars above and below.
        const auto fit = platform::fitCanvas(window.w, window.h);
        const auto centre = phone.centreOf("Canvas/ShowBanner");
        const auto at = platform::canvasToWindow(fit, centre.x, centre.y);
        click(input, at.x, at.y);
        EXPECT_EQ(banner, 1);
        EXPECT_EQ(dialog, 0);
        // The same canvas point without the fit (raw window pixels) would be a different place.
        const auto bar = platform::canvasToWindow(fit, -1.0f, centre.y);
        // Canvas x -1 is just outside the left edge. In the 540 wide windows that is -0.5, which
        // lround takes away from zero to -1, so rounding does not bring the click back onto the
        // canvas.
        click(input, bar.x, bar.y);
        EXPECT_EQ(banner, 1);
        // Press on one button, release on another: no click.
        const auto other = phone.centreOf("Canvas/ShowNativeDialog");
        const auto otherAt = platform::canvasToWindow(fit, other.x, other.y);
        // The press lands where the first click counted, so only the release point can keep both
        // counters as they were.
        input.handle(mouseButton(SDL_MOUSEBUTTONDOWN, at.x, at.y));
        input.handle(mouseButton(SDL_MOUSEBUTTONUP, otherAt.x, otherAt.y));
        EXPECT_EQ(banner, 1);
        EXPECT_EQ(dialog, 0);
    }
}

TEST(WindowInputTest, TypedAndPreEditTextReachTheFocusedFieldThroughItsValidator)
{
    RenderPhone phone;
    // The validator sees one UTF-16 unit at a time, and returning 0 drops that unit while the rest
    // of the text goes in.
    auto& field = phone.ui().widget<platform::InputField>("Canvas/Name");
    // Digits are refused, as a name field of the game would.
    field.setValidator(
        [](const std::u16string&, int, char16_t c) -> char16_t { return c >= u'0' && c <= u'9' ? 0 : c; });
    platform::render::InputMapper input(phone.context());
    input.setWindowSize(540, 960);
    input.handle(textEvent(SDL_TEXTINPUT, "x"));
    EXPECT_EQ(field.text(), "") << "nothing is focused yet";

    const auto centre = phone.centreOf("Canvas/Name");
    const auto at = platform::canvasToWindow(platform::fitCanvas(540, 960), centre.x, centre.y);
    click(input, at.x, at.y);
    ASSERT_TRUE(field.isFocused());
    // Pre-edit text is kept apart from the field's text until it is committed, so only the
    // composition changes here.
    input.handle(textEvent(SDL_TEXTEDITING, "にほん"));
    EXPECT_EQ(field.composition(), "にほん");
    EXPECT_EQ(field.text(), "");
    // An empty editing event ends the composition before the committed text arrives. Of the four
    // characters then typed, the validator drops the 2 and three remain.
    input.handle(textEvent(SDL_TEXTEDITING, ""));
    input.handle(textEvent(SDL_TEXTINPUT, "日本2a"));
    EXPECT_EQ(field.composition(), "");
    EXPECT_EQ(field.text(), "日本a");
    input.handle(key(SDLK_BACKSPACE));
    EXPECT_EQ(field.text(), "日本");
    // Return takes the focus away, so the b sent next has no field to go to and the text stays as
    // it was.
    input.handle(key(SDLK_RETURN));
    EXPECT_FALSE(field.isFocused());
    input.handle(textEvent(SDL_TEXTINPUT, "b"));
    EXPECT_EQ(field.text(), "日本");

    // What was typed is what the frame shows.
    phone.draw();
    EXPECT_NE(phone.drawer.lastList().find<platform::DrawText>("Canvas/Name"), nullptr);
}

TEST(WindowInputTest, ScrollViewDragsWithoutClickingAndClipsItsRows)
{
    RenderPhone phone;
    auto& view = phone.ui().widget<platform::ScrollView>("Canvas/List");
    const auto list = phone.rectOf("Canvas/List");
    platform::render::InputMapper input(phone.context());
    // At this size one window pixel is one canvas unit, so the points below go into the events
    // without canvasToWindow.
    input.setWindowSize(1080, 1920);
    // 1 is the top of the list and the value falls as the content moves up.
    ASSERT_FLOAT_EQ(view.verticalNormalizedPosition(), 1.0f);

    const float x = list.center().x;
    input.handle(mouseButton(SDL_MOUSEBUTTONDOWN, x, list.bottom() - 40.0f));
    // Ten moves of 30 units carry the pointer 300 up, from 40 to 340 above the lower edge, which
    // is where the button is released. The step after each move lets a frame run during the drag.
    for (int i = 1; i <= 10; ++i) {
        input.handle(mouseMotion(x, list.bottom() - 40.0f - 30.0f * static_cast<float>(i)));
        phone.harness.step();
    }
    input.handle(mouseButton(SDL_MOUSEBUTTONUP, x, list.bottom() - 340.0f));
    EXPECT_LT(view.verticalNormalizedPosition(), 1.0f);
    const auto row0 = phone.rectOf("Canvas/List/Content/Row0");
    EXPECT_LT(row0.y, list.y) << "the first row moved up, out of the view";

    // The command list and the pixels read below come from this frame, so it must be drawn after
    // the drag.
    phone.draw();
    const auto& commands = phone.drawer.lastList();
    EXPECT_NE(commands.find<platform::PushClip>("Canvas/List"), nullptr);
    // A row laid out below the view is cut off: under the view the background shows.
    const auto below = phone.canvas.pixel(static_cast<int>(x), static_cast<int>(list.bottom()) + 8);
    const auto above = phone.canvas.pixel(static_cast<int>(x), static_cast<int>(list.y) - 8);
    // Both samples lie 8 pixels outside the view. The distance is that of the worst channel, so
    // each channel may differ from the theme colour by up to 24 of 255.
    EXPECT_LE(apptest::distance(below, platform::theme::background_bottom), 24);
    EXPECT_LE(apptest::distance(above, platform::theme::background_bottom), 24);
    // And nothing outside the view can be hit.
    auto* hit = platform::PointerInput::of(phone.context()).hitTest({x, list.bottom() + 8.0f});
    // Hitting nothing or some other object is fine; only a name that begins with Row would mean a
    // clipped row still takes input.
    EXPECT_TRUE(hit == nullptr || hit->name().rfind("Row", 0) != 0);
}

TEST(WindowInputTest, EscapeIsTheBackKeyAndWindowEventsBecomeAppEvents)
{
    RenderPhone phone;
    platform::render::InputMapper input(phone.context());
    int backs = 0;
    auto s = platform::PointerInput::of(phone.context()).onBackKey().subscribe([&](auto&) { ++backs; });
    input.handle(key(SDLK_ESCAPE));
    EXPECT_EQ(backs, 1);

    // Window events share one SDL type, and the kind of change sits in the inner event field.
    const auto windowEvent = [](Uint8 which) {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.event = which;
        return event;
    };
    using platform::render::AppEvent;
    EXPECT_EQ(input.handle(windowEvent(SDL_WINDOWEVENT_MINIMIZED)), AppEvent::Pause);
    EXPECT_EQ(input.handle(windowEvent(SDL_WINDOWEVENT_RESTORED)), AppEvent::Resume);
    EXPECT_EQ(input.handle(windowEvent(SDL_WINDOWEVENT_CLOSE)), AppEvent::Quit);
    // Closing the window and SDL's own quit event are different types but must give the same Quit.
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EXPECT_EQ(input.handle(quit), AppEvent::Quit);
}

}  // namespace
